# The two entry points of the README. Both install what the build needs first.
JOBS ?= $(shell nproc)
# For now the game runs as a headless bot match on the embedded backend.
RUN_ARGS ?= --headless --bot --level Grapevine --difficulty Classic --mode endless --seed 7 --max-minutes 10

.PHONY: run test build bench deps clean

deps:
	scripts/install-deps

build: deps
	cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DDUNMARCH_TESTS=OFF -DDUNMARCH_BENCH=OFF
	cmake --build build/release -j $(JOBS)

run: build
	build/release/app/dunmarch $(RUN_ARGS)

# Tests run under AddressSanitizer and UndefinedBehaviorSanitizer: a leak, overflow or UB fails.
test: deps
	cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDUNMARCH_SANITIZE=ON -DDUNMARCH_BENCH=OFF
	cmake --build build/asan -j $(JOBS)
	cd build/asan && ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1 \
		ctest --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DDUNMARCH_TESTS=OFF
	cmake --build build/bench -j $(JOBS)
	@for b in build/bench/bench/*/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf build
