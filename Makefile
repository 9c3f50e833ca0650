# Front door: `make` builds build/framewry, `make run [FILE=name]` starts it,
# `make test` builds and runs every test.
BUILD   ?= build
JOBS    ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE   ?= cmake

.PHONY: all framewry run test clean

all: framewry

$(BUILD)/CMakeCache.txt:
	$(CMAKE) -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release

# The program alone; the tests are built by `make test`.
framewry: $(BUILD)/CMakeCache.txt
	$(CMAKE) --build $(BUILD) --target framewry -j $(JOBS)

run: framewry
	./$(BUILD)/framewry $(if $(FILE),-- "$(FILE)")

test: $(BUILD)/CMakeCache.txt
	$(CMAKE) --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD)

# `make install [PREFIX=/usr/local] [DESTDIR=staging]` installs the program
# and its manual page; `make uninstall` removes the two files again.
PREFIX  ?= /usr/local

.PHONY: install uninstall

install: framewry
	DESTDIR="$(DESTDIR)" $(CMAKE) --install $(BUILD) --prefix "$(PREFIX)"

uninstall:
	rm -f "$(DESTDIR)$(PREFIX)/bin/framewry" "$(DESTDIR)$(PREFIX)/share/man/man1/framewry.1"

# `make bench` builds the benchmarks and runs both; they print figures and
# never fail on one (see bench/README.md).
.PHONY: bench
bench: framewry
	$(CMAKE) --build $(BUILD) -j $(JOBS) --target framewry_bench_core framewry_bench_terminal minimal_ncurses
	$(BUILD)/bench/framewry_bench_core
	$(BUILD)/bench/framewry_bench_terminal $(BUILD)/framewry $(BUILD)/bench/minimal_ncurses
