// The ncursesw backend (to come).
