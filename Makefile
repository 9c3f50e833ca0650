# Front door: `make` builds build/framewry, `make run [FILE=name]` starts it,
# `make test` builds and runs every test.
BUILD   ?= build
JOBS    ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE   ?= cmake

.PHONY: all framewry run test clean

all: framewry

# WERROR=1 turns every compiler warning into an error (CI builds so).
CMAKE_OPTIONS = $(if $(WERROR),-DFRAMEWRY_WERROR=ON)

$(BUILD)/CMakeCache.txt:
	$(CMAKE) -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release $(CMAKE_OPTIONS)

# The program alone; the tests are built by `make test`.
framewry: $(BUILD)/CMakeCache.txt
	$(CMAKE) --build $(BUILD) --target framewry -j $(JOBS)

run: framewry
	./$(BUILD)/framewry $(if $(FILE),-- "$(FILE)")

# Without GoogleTest the build holds tests-left-out.txt (tests/CMakeLists.txt):
# configure again, in case it has been installed since, and stop with its
# line while it is still missing.
define tests_or_stop
	@if [ -f $(1)/tests-left-out.txt ]; then $(CMAKE) -S . -B $(1) >/dev/null 2>&1; fi
	@if [ -f $(1)/tests-left-out.txt ]; then cat $(1)/tests-left-out.txt; exit 1; fi
endef

# CTest's summary names the tests it skipped; the lines after it say why.
SKIP_REASONS = awk -f $(CURDIR)/tests/skip_reasons.awk Testing/Temporary/LastTest.log

test: $(BUILD)/CMakeCache.txt
	$(call tests_or_stop,$(BUILD))
	$(CMAKE) --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && { ctest --output-on-failure -j $(JOBS); status=$$?; $(SKIP_REASONS); exit $$status; }

clean:
	rm -rf $(BUILD)

# `make install [PREFIX=/usr/local] [DESTDIR=staging]` installs the program,
# its manual page and its bash and zsh completion; `make uninstall` removes
# them again, and the directories the install made once they are empty. The
# zsh completion goes to site-functions, or to vendor-completions under
# PREFIX=/usr (cmake/package.cmake).
PREFIX  ?= /usr/local
INSTALLED = bin/framewry share/man/man1/framewry.1 \
            share/bash-completion/completions/framewry \
            share/zsh/site-functions/_framewry share/zsh/vendor-completions/_framewry
# The directories the files go to, and the record of those an install made
# (that were not there before), one a line: uninstall removes only those,
# never one that was there already, such as an empty /usr/local/bin.
INSTALL_DIRS = $(sort $(foreach f,$(INSTALLED),$(patsubst %/,%,$(dir $(DESTDIR)$(PREFIX)/$(f)))))
DIRS_MADE = $(BUILD)/install-dirs-made

.PHONY: install uninstall

install: framewry
	@for d in $(INSTALL_DIRS); do \
	  while [ ! -d "$$d" ]; do echo "$$d"; d=$$(dirname "$$d"); done; \
	done | sort -u >$(DIRS_MADE).new
	DESTDIR="$(DESTDIR)" $(CMAKE) --install $(BUILD) --prefix "$(PREFIX)"
	@while read -r d; do if [ -d "$$d" ]; then echo "$$d"; fi; done <$(DIRS_MADE).new >>$(DIRS_MADE)
	@rm -f $(DIRS_MADE).new

# Deepest first: `sort -r` puts a directory after those inside it.
uninstall:
	rm -f $(foreach f,$(INSTALLED),"$(DESTDIR)$(PREFIX)/$(f)")
	@if [ -f $(DIRS_MADE) ]; then \
	  sort -ru $(DIRS_MADE) | while read -r d; do rmdir "$$d" 2>/dev/null || true; done; \
	  while read -r d; do if [ -d "$$d" ]; then echo "$$d"; fi; done <$(DIRS_MADE) >$(DIRS_MADE).left; \
	  mv $(DIRS_MADE).left $(DIRS_MADE); \
	fi

# `make deb` builds the Debian package $(BUILD)/framewry_VERSION-1_ARCH.deb
# (cmake/package.cmake); its dependencies come from dpkg-shlibdeps, which
# dpkg-dev brings and which is installed here when missing and run as root.
# `make dist` makes $(BUILD)/framewry-VERSION.tar.gz of the committed
# sources (git archive of HEAD: what is not committed is not in it).
VERSION := $(shell sed -n 's/^project.framewry VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)

.PHONY: deb dist
# CPack says "CPACK_DEBIAN_PACKAGE_DEPENDS not set" of any empty Depends,
# even one set empty on purpose, as it is for a static program
# (cmake/package.cmake): that line is left out of what `make deb` shows.
CPACK_EMPTY_DEPENDS = CPACK_DEBIAN_PACKAGE_DEPENDS not set, the package will have no dependencies

deb: framewry
	@if ! command -v dpkg-shlibdeps >/dev/null 2>&1; then \
	  if [ "$$(id -u)" = 0 ]; then (apt-get update -qq && apt-get install -y -qq dpkg-dev) >/dev/null 2>&1; fi; \
	  command -v dpkg-shlibdeps >/dev/null 2>&1 || { echo "make deb needs dpkg-shlibdeps (apt-get install dpkg-dev)"; exit 1; }; \
	fi
	cd $(BUILD) && { cpack -G DEB >cpack.log 2>&1; status=$$?; grep -v "$(CPACK_EMPTY_DEPENDS)" cpack.log; exit $$status; }

dist:
	@mkdir -p $(BUILD)
	git archive --format=tar.gz --prefix=framewry-$(VERSION)/ -o $(BUILD)/framewry-$(VERSION).tar.gz HEAD
	@git diff --quiet HEAD -- 2>/dev/null || echo "note: uncommitted changes are not in the tarball"
	@echo "$(BUILD)/framewry-$(VERSION).tar.gz"

# Hostile input. `make fuzz` builds the fuzz targets of tests/fuzz/ with clang,
# libFuzzer and the sanitizers in $(FUZZ_BUILD) and runs each for FUZZ_TIME
# seconds; what they find new stays in $(FUZZ_BUILD)/tests/fuzz/found_<target>,
# and a failing input is written to $(FUZZ_BUILD)/artifacts/.
# `make test-sanitize` builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer in $(SANITIZE_BUILD) and runs the whole suite.
FUZZ_BUILD     ?= build-fuzz
FUZZ_TIME      ?= 60
SANITIZE_BUILD ?= build-sanitize
FUZZ_TARGETS    = $(patsubst tests/fuzz/fuzz_%.cpp,%,$(wildcard tests/fuzz/fuzz_*.cpp))
SANITIZER_ENV   = ASAN_OPTIONS=abort_on_error=1:detect_stack_use_after_return=1 \
                  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

.PHONY: fuzz test-sanitize

fuzz:
	$(CMAKE) -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	  -DFRAMEWRY_SANITIZE=ON -DFRAMEWRY_FUZZ=ON
	$(CMAKE) --build $(FUZZ_BUILD) -j $(JOBS) $(addprefix --target fuzz_,$(FUZZ_TARGETS))
	mkdir -p $(FUZZ_BUILD)/artifacts
	set -e; for t in $(FUZZ_TARGETS); do \
	  echo "== fuzz_$$t for $(FUZZ_TIME) s"; \
	  mkdir -p $(FUZZ_BUILD)/tests/fuzz/found_$$t; \
	  $(SANITIZER_ENV) $(abspath $(FUZZ_BUILD))/tests/fuzz/fuzz_$$t -max_total_time=$(FUZZ_TIME) -print_final_stats=1 \
	    -artifact_prefix=$(FUZZ_BUILD)/artifacts/$$t- \
	    $(FUZZ_BUILD)/tests/fuzz/found_$$t tests/fuzz/corpus/$$t; \
	done

test-sanitize:
	$(CMAKE) -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFRAMEWRY_SANITIZE=ON $(CMAKE_OPTIONS)
	$(call tests_or_stop,$(SANITIZE_BUILD))
	$(CMAKE) --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && { $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS); status=$$?; $(SKIP_REASONS); exit $$status; }

# `make bench` builds the benchmarks and runs them; they print figures and
# never fail on one (see bench/README.md).
.PHONY: bench
bench: framewry
	$(CMAKE) --build $(BUILD) -j $(JOBS) --target framewry_bench_core framewry_bench_import framewry_bench_terminal minimal_ncurses
	$(BUILD)/bench/framewry_bench_core
	$(BUILD)/bench/framewry_bench_import $(abspath $(BUILD))/framewry
	$(BUILD)/bench/framewry_bench_terminal $(abspath $(BUILD))/framewry $(abspath $(BUILD))/bench/minimal_ncurses

# `make web` builds the browser page in $(BUILD)/web (web/): the program
# compiled with emscripten (Debian's package) in $(WEB_BUILD), its system
# libraries built once into a cache in the build folder (Debian's own cache
# is frozen and holds none), beside xterm.js from the npm packages pinned in
# web/package-lock.json, which are installed into $(NPM_DIR) when missing.
# `make test-web` runs the browser tests (tests/web/) on that page.
WEB_BUILD ?= $(BUILD)/web-build
NPM_DIR   ?= $(BUILD)/npm
WEB_ENV    = EM_CACHE=$(abspath $(BUILD))/em-cache EM_FROZEN_CACHE= EMCC_CORES=$(JOBS) \
             NODE_PATH=/usr/share/nodejs
NPM_STAMP  = $(NPM_DIR)/node_modules/.package-lock.json

.PHONY: web test-web
web: $(NPM_STAMP)
	@command -v emcmake >/dev/null 2>&1 || { echo "make web needs emscripten (apt-get install emscripten)"; exit 1; }
	$(WEB_ENV) emcmake $(CMAKE) -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release $(CMAKE_OPTIONS) \
	  -DFRAMEWRY_WEB_OUT=$(abspath $(BUILD))/web -DFRAMEWRY_NPM_MODULES=$(abspath $(NPM_DIR))/node_modules >/dev/null
	$(WEB_ENV) $(CMAKE) --build $(WEB_BUILD) -j $(JOBS)
	@echo "$(BUILD)/web/index.html"

# npm ci installs exactly what the lock names, into a folder of the build.
$(NPM_STAMP): web/package.json web/package-lock.json
	@command -v npm >/dev/null 2>&1 || { echo "make web needs Node.js and npm (apt-get install nodejs npm)"; exit 1; }
	mkdir -p $(NPM_DIR)
	cp web/package.json web/package-lock.json $(NPM_DIR)/
	cd $(NPM_DIR) && npm ci --no-audit --no-fund --loglevel=error

test-web: web framewry
	bash tests/web/run.sh $(abspath $(BUILD))

# `make bench-web`: the browser page's figures (bench/web_bench.js) beside
# the terminal build's key to first byte for the same keys.
.PHONY: bench-web
bench-web: web framewry
	$(CMAKE) --build $(BUILD) -j $(JOBS) --target framewry_bench_key_latency
	NODE_PATH=$(abspath $(NPM_DIR))/node_modules node bench/web_bench.js $(abspath $(BUILD))

# `make format` formats every tracked C++ file with the project's
# .clang-format; `make format-check` only says which files differ (CI runs it).
CLANG_FORMAT ?= clang-format
FORMAT_FILES  = $(shell git ls-files '*.cpp' '*.h')

.PHONY: format format-check
format:
	$(CLANG_FORMAT) -i $(FORMAT_FILES)

format-check:
	$(CLANG_FORMAT) --dry-run --Werror $(FORMAT_FILES)
