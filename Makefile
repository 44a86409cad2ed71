# The two set-up commands: `make run` and `make test`. Both install what is
# missing (tools/install-deps.sh) and build incrementally in build/. Each
# build folder is configured from its preset in CMakePresets.json (release,
# debug, sanitize, fuzz), which IDEs read as well.
BUILD       ?= build
SAN_BUILD   ?= build-sanitize
TSAN_BUILD  ?= build-tsan
FUZZ_BUILD  ?= build-fuzz
JOBS        ?= $(shell nproc)
FUZZ_SECONDS ?= 60
FUZZ_SEEDS  ?= fuzz/corpus
CMAKE_FLAGS ?=
# ON makes every compiler warning in the program's code an error (CI).
WERROR      ?=

.PHONY: all deps configure build run test test-sanitize test-sanitize-x11 test-tsan bench fuzz \
  snapshots package format format-check translations wasm clean

all: build

deps:
	@bash tools/install-deps.sh

# Configured once; again whenever flags are given (they stay in the cache).
WERROR_FLAG = $(if $(WERROR),-DPROBLAB_WERROR=$(WERROR))
configure: deps
	@if [ ! -f $(BUILD)/CMakeCache.txt ] || [ -n "$(strip $(CMAKE_FLAGS) $(WERROR_FLAG))" ]; then \
	  echo "cmake --preset release -B $(BUILD) $(WERROR_FLAG) $(CMAKE_FLAGS)"; \
	  cmake --preset release -B $(BUILD) $(WERROR_FLAG) $(CMAKE_FLAGS); fi

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/src/problab

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --no-tests=error -j $(JOBS)

# The suite again with AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer, in its own folder; any finding fails the test
# that made it. Leaks inside Qt and the libraries under it are listed, each
# with its reason, in tools/lsan.supp; none of ours are. The Debug build of
# the sanitize preset keeps Qt's own index checks and our assert()s live (at -O1,
# so the suite stays quick); the standard library checks its indices too, and
# a double too large for the integer it is cast to is an error as well.
SAN_ENV = QT_QPA_PLATFORM=offscreen \
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1 \
  LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan.supp:print_suppressions=0 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# The flags are those of the sanitize preset.
test-sanitize: deps
	cmake --preset sanitize -B $(SAN_BUILD) $(WERROR_FLAG) $(CMAKE_FLAGS)
	cmake --build $(SAN_BUILD) -j $(JOBS)
	cd $(SAN_BUILD) && $(SAN_ENV) ctest --output-on-failure --no-tests=error -j $(JOBS)

# The programs with threads of their own (the model: the simulation's pool) under
# ThreadSanitizer, in their own folder; a data race fails the test that shows it.
# Only these: the Qt libraries under the windows are not built for it.
TSAN_FLAGS = -fsanitize=thread -fno-omit-frame-pointer
TSAN_TESTS = $(sort $(addprefix model_,$(basename $(notdir $(wildcard tests/model/test_*.cpp)))))
TSAN_ENV = TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1

test-tsan: deps
	cmake -S . -B $(TSAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS=$(TSAN_FLAGS)" \
	  "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread" -DPROBLAB_BENCH=OFF -DPROBLAB_FUZZ=OFF $(CMAKE_FLAGS)
	cmake --build $(TSAN_BUILD) -j $(JOBS) --target $(TSAN_TESTS)
	cd $(TSAN_BUILD) && $(TSAN_ENV) ctest --output-on-failure --no-tests=error -j $(JOBS) \
	  -R '^($(subst $(eval) ,|,$(TSAN_TESTS)))$$'

# The windows of the sanitizer build on a real X display (Xvfb, the xcb
# platform, D-Bus and the accessibility bridge as on a desktop) rather than
# offscreen: the main-window, keyboard and end-to-end tests, then the program
# itself, which ends as on a logout when it gets SIGTERM.
X11_TESTS = shell_test_mainform shell_test_keyboard shell_test_languages e2e_test_variants
test-sanitize-x11: test-sanitize
	@for t in $(X11_TESTS); do echo "== $$t on Xvfb"; \
	  xvfb-run -a env $(SAN_ENV) QT_QPA_PLATFORM=xcb $(SAN_BUILD)/tests/$$t || exit 1; done
	@echo "== problab on Xvfb, ended as a desktop session ends it (SIGTERM)"
	xvfb-run -a sh -c 'XDG_DATA_HOME=$$(mktemp -d) XDG_CONFIG_HOME=$$(mktemp -d) $(SAN_ENV) QT_QPA_PLATFORM=xcb \
	  $(SAN_BUILD)/src/problab --variant 1 --seed 1 & \
	  pid=$$!; sleep 5; kill -TERM $$pid; wait $$pid'

bench: build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; QT_QPA_PLATFORM=offscreen $$b; done

# Every fuzz target for FUZZ_SECONDS, from its seeds in $(FUZZ_SEEDS)/<name>
# (if there are any). New inputs go to $(FUZZ_BUILD)/corpus/<name>, so the
# seeds stay as they are; a crashing, leaking or hanging input is kept in
# $(FUZZ_BUILD)/artifacts/<name>/. Every target runs even when one fails.
FUZZ_ENV = LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan.supp:print_suppressions=0 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The targets of the sources there are now: a program left in the build
# folder by a target since removed is not run, and ProbLab itself is not built.
FUZZ_TARGETS = $(sort $(basename $(notdir $(wildcard fuzz/*_fuzz.cpp))))

fuzz: deps
	@if [ -z "$(FUZZ_TARGETS)" ]; then echo "fuzz: no fuzz/*_fuzz.cpp"; exit 1; fi
	cmake --preset fuzz -B $(FUZZ_BUILD)
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target $(FUZZ_TARGETS)
	@failed=""; \
	for name in $(FUZZ_TARGETS); do \
	  work=$(FUZZ_BUILD)/corpus/$$name; art=$(FUZZ_BUILD)/artifacts/$$name; \
	  mkdir -p $$work $$art; \
	  seeds=""; if [ -d $(FUZZ_SEEDS)/$$name ]; then seeds=$(FUZZ_SEEDS)/$$name; fi; \
	  echo "== $$name for $(FUZZ_SECONDS) s"; \
	  $(FUZZ_ENV) $(FUZZ_BUILD)/fuzz/$$name -max_total_time=$(FUZZ_SECONDS) -timeout=5 \
	    -artifact_prefix=$$art/ $$work $$seeds || failed="$$failed $$name"; \
	done; \
	if [ -n "$$failed" ]; then echo "fuzz: failed:$$failed; inputs in $(FUZZ_BUILD)/artifacts"; exit 1; fi

# ratcalc and model in WebAssembly with Debian's emscripten (installed on the way), their unit
# tests run under node, in $(WASM_BUILD).
WASM_BUILD  ?= build-wasm
wasm:
	@PROBLAB_DEPS_WASM=1 bash tools/install-deps.sh
	JOBS=$(JOBS) bash tools/wasm.sh $(CURDIR)/$(WASM_BUILD)

snapshots: build
	QT_QPA_PLATFORM=offscreen ./$(BUILD)/tools/problab-snapshot docs/snapshots

package: build
	cd $(BUILD) && cpack -G DEB

# Every tracked C++ source against .clang-format (clang-format from Debian);
# `make format` rewrites them.
format-check:
	@git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
	@echo "format-check: every tracked source is formatted"

format:
	git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format -i

# The English catalogue refreshed from the sources (i18n/README.md).
translations: configure
	bash i18n/update.sh $(BUILD)

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(TSAN_BUILD) $(FUZZ_BUILD) $(WASM_BUILD) build-debug
