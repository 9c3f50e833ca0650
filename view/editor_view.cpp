#include "view/editor_view.h"

void draw_editor_view() {}
