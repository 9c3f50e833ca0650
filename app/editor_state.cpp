/*
 * Defines the global editor state that other files share.
 */
#include "app/editor_state.h"

// Static storage, so zeroed before any initialiser runs.
EditorState editor;
