# The two set-up commands for a fresh Debian machine: `make play` and `make test`.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: deps build play test bench validate format format-check lint check-includes clean

deps:
	@scripts/install-deps

build: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS) --target chopsaurus

play: build
	build/release/bin/chopsaurus play $(ARGS)

validate: build
	build/release/bin/chopsaurus validate-content

test: deps
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

bench: deps
	cmake --preset release -DCHOPSAURUS_BENCH=ON >/dev/null
	cmake --build --preset release -j $(JOBS)
	@for b in build/release/bin/bench_*; do echo "== $$b"; $$b; done

# Every tracked C++ source, formatted with the committed .clang-format.
SOURCES = $(shell git ls-files '*.cpp' '*.h')

format:
	clang-format -i $(SOURCES)

format-check:
	clang-format --dry-run --Werror $(SOURCES)

# clang-tidy with the committed .clang-tidy over the engine, the game and the program (about half an
# hour of CPU: too long for CI on two cores, so it runs here on demand).
lint: deps
	cmake --preset release >/dev/null
	run-clang-tidy -quiet -p build/release -j $(JOBS) '/(engine|game|apps)/'

check-includes:
	scripts/check-includes

clean:
	rm -rf build
