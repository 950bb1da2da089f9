# Skyport: the two commands of the README, plus a few for developers.
#   make run   installs dependencies, builds, starts the game (ARGS="--headless --frames 600")
#   make test  installs dependencies, builds, runs every test
BUILD ?= build
TYPE  ?= Release
JOBS  ?= $(shell nproc 2>/dev/null || echo 2)
ARGS  ?=
FUZZ_SECONDS ?= 60
SOAK_HOURS   ?= 10
PREFIX ?= /usr/local

.PHONY: all deps configure build run test bench sanitize fuzz soak clean install screenshots

all: build

deps:
	bash scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(TYPE) -DCMAKE_INSTALL_PREFIX=$(PREFIX)

build: configure
	cmake --build $(BUILD) -j$(JOBS)

run: build
	./$(BUILD)/app/skyport $(ARGS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS)

# The game under PREFIX (default /usr/local): bin/skyport, its data and fonts in share/skyport/,
# share/applications/skyport.desktop and share/icons/hicolor/<N>x<N>/apps/skyport.png.
# DESTDIR stages it for a package: make install DESTDIR="$PWD/stage" PREFIX=/usr
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD)

# The main screens as PNGs in docs/screenshots/, drawn with SDL's offscreen driver (no display).
screenshots: build
	bash scripts/screenshots.sh $(BUILD)/app/skyport docs/screenshots

bench: build
	@for b in $(BUILD)/bench/*/bench_*; do echo "== $$b"; $$b --benchmark_min_time=0.2 || exit 1; done

# AddressSanitizer + UndefinedBehaviorSanitizer build and tests in build-asan/.
sanitize: deps
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DSKYPORT_SANITIZE=ON
	cmake --build build-asan -j$(JOBS)
	ctest --test-dir build-asan --output-on-failure -j$(JOBS)

# libFuzzer targets of fuzz/ (clang, ASan + UBSan) in build-fuzz/, each run FUZZ_SECONDS
# seconds from a scratch copy of its seed corpus; a table of runs and findings at the end.
fuzz:
	bash scripts/install-deps.sh fuzz
	CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DSKYPORT_FUZZ=ON \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g" \
	  -DSKYPORT_BUILD_TESTS=OFF -DSKYPORT_BUILD_BENCH=OFF
	cmake --build build-fuzz -j$(JOBS) --target fuzzers
	bash fuzz/run.sh build-fuzz $(FUZZ_SECONDS) $(JOBS)

# The long soak: SOAK_HOURS simulated hours of the bot in each mode, under AddressSanitizer
# and UBSan in build-soak/ (a debug build at -O1: twice as fast as -O0, asserts kept; GCC 12
# sees uninitialised values in <regex> at -O1 that are not there). About four hours here.
soak: deps
	cmake -S . -B build-soak -DCMAKE_BUILD_TYPE=Debug -DSKYPORT_SANITIZE=ON -DSKYPORT_BUILD_BENCH=OFF \
	  "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g -Wno-error=maybe-uninitialized"
	cmake --build build-soak -j$(JOBS) --target test_scenario
	SKYPORT_SOAK_HOURS=$(SOAK_HOURS) ./build-soak/tests/scenario/test_scenario --gtest_filter='Soak.*'

clean:
	rm -rf $(BUILD) build-asan build-fuzz build-soak
