// The smallest ncursesw program worth comparing with: start curses, show one
// picture, wait for a key, end. The terminal benchmark takes its start-up time
// and peak memory as the floor that any curses program pays.
#include <curses.h>

#include <clocale>

int main() {
  std::setlocale(LC_ALL, "");
  initscr();
  refresh();
  getch();
  endwin();
  return 0;
}
