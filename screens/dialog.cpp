#include "screens/dialog.h"

void dialog_setup() {}
void wait_any_key() {}
int read_yes_no() { return 'N'; }
