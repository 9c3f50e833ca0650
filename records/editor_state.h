// The editor's process-wide record: mode, flags, name buffers and the CRT
// controller's port chosen at start-up. Every layer reads and writes it directly; this
// header pulls in nothing else on purpose.
#pragma once
#include <cstdint>

constexpr int16_t MODE_SIZE = 2;    // resize mode, F2
constexpr int16_t MODE_SINGLE = 3;  // single-line drawing, F3
constexpr int16_t MODE_DOUBLE = 4;  // double-line drawing, F4

constexpr int16_t DIR_NONE = 0;
constexpr int16_t DIR_UP = 1;
constexpr int16_t DIR_DOWN = 2;
constexpr int16_t DIR_LEFT = 3;
constexpr int16_t DIR_RIGHT = 4;

constexpr int NAME_BUFFER = 80;   // what the user types: at most 79 characters
constexpr int PATH_BUFFER = 128;  // paths: at most 127 characters
constexpr int TEMP_DIR_BUFFER = 16;
// A name buffer's text in the file system's UTF-8: at most 3 bytes for each
// of its 79 characters, and the terminator.
constexpr int NAME_PATH_BUFFER = 3 * (NAME_BUFFER - 1) + 1;
// A typed name's file: that text after a home directory of up to 4,095
// bytes (PATH_MAX), which a leading "~" stands for.
constexpr int FILE_PATH_BUFFER = 4096 + NAME_PATH_BUFFER;

struct EditorState {
  int16_t mode = MODE_SIZE;          // current mode: MODE_SIZE, MODE_SINGLE or MODE_DOUBLE
  int16_t insert_on = 0;             // 1 insert, 0 overwrite; toggled by Ins
  int16_t modified = 0;              // nonzero while the screen differs from the last save or load
  int16_t quit = 0;                  // nonzero ends the main loop
  int16_t leave_mode = 0;            // nonzero makes the running mode loop return
  int16_t last_dir = DIR_NONE;       // direction of the previous line stroke
  int16_t prev_mode = 0;             // mode in effect at the previous drawing-loop key
  int16_t glyph_code = 1;            // where the glyph picker (Alt-G) starts: the code picked last
  char file_name[NAME_BUFFER] = {};  // last file name given or typed
  // Beside the names: how the screen's file stored it (ENCODING_CP437 or
  // ENCODING_UTF8 of screen/screen_file.h), set by every load from the
  // command line or F8 and used by every save (F7, F10, the recovery file),
  // so a design goes back in the encoding it came in.
  int16_t file_encoding = 0;
  // The file-system name of the last file loaded or saved successfully, or
  // the name given at start-up while no file has it yet; empty when there
  // was none (or it did not fit). The recovery file goes beside it. A name
  // typed into a failed F7 or F8 never gets here.
  char last_path[FILE_PATH_BUFFER] = {};
  char editor_cmd[NAME_BUFFER] = {};      // last external editor command typed
  char comspec_path[PATH_BUFFER] = {};    // command interpreter, from COMSPEC
  int16_t comspec_set = 0;                // 1 when COMSPEC was set (even empty) and fitted comspec_path
  char temp_dir[TEMP_DIR_BUFFER] = "./";  // template of the temporary file: the current directory
  char temp_name[PATH_BUFFER] = {};       // full path of the temporary file, once made
  int16_t temp_pending = 1;               // nonzero until the temporary name is obtained
  uint16_t crtc_port = 0;                 // 3D4h colour, 3B4h monochrome
  int16_t clipboard_on = 1;               // copy and cut also go to the terminal's clipboard; 0 with --no-clipboard
};

inline EditorState editor;

// Gives every field its start-up value.
inline void editor_state_reset() { editor = EditorState{}; }
