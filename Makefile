# The two set-up commands: `make run` and `make test`. Both install what is
# missing (tools/install-deps.sh) and build incrementally in build/.
BUILD       ?= build
SAN_BUILD   ?= build-sanitize
TSAN_BUILD  ?= build-tsan
FUZZ_BUILD  ?= build-fuzz
JOBS        ?= $(shell nproc)
FUZZ_SECONDS ?= 60
FUZZ_SEEDS  ?= fuzz/corpus
CMAKE_FLAGS ?=

.PHONY: all deps configure build run test test-sanitize test-tsan bench fuzz snapshots package clean

all: build

deps:
	@bash tools/install-deps.sh

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)

configure: deps $(BUILD)/CMakeCache.txt

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/src/problab

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --no-tests=error -j $(JOBS)

# The suite again with AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer, in its own folder; any finding fails the test
# that made it. Leaks inside Qt and the libraries under it are listed, each
# with its reason, in tools/lsan.supp; none of ours are. The Debug
# configuration keeps Qt's own index checks and our assert()s live (at -O1,
# so the suite stays quick); the standard library checks its indices too, and
# a double too large for the integer it is cast to is an error as well.
SAN_CXXFLAGS = -D_GLIBCXX_ASSERTIONS -fsanitize=float-cast-overflow -fno-sanitize-recover=float-cast-overflow
SAN_ENV = QT_QPA_PLATFORM=offscreen \
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1 \
  LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan.supp:print_suppressions=0 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

test-sanitize: deps
	cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g" \
	  "-DCMAKE_CXX_FLAGS=$(SAN_CXXFLAGS)" -DPROBLAB_SANITIZE=ON -DPROBLAB_BENCH=OFF -DPROBLAB_FUZZ=OFF $(CMAKE_FLAGS)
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
	CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPROBLAB_FUZZ=ON -DPROBLAB_TESTS=OFF -DPROBLAB_BENCH=OFF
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

snapshots: build
	QT_QPA_PLATFORM=offscreen ./$(BUILD)/tools/problab-snapshot docs/snapshots

package: build
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(TSAN_BUILD) $(FUZZ_BUILD)
