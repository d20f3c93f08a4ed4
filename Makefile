# The two set-up commands for a fresh Debian machine: `make play` and `make test`.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: deps build play test bench validate clean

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

clean:
	rm -rf build
