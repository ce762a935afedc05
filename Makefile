# The two commands a newcomer needs: `make run` and `make test`.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=

.PHONY: all bootstrap build test run bench clean

all: build

bootstrap:
	@scripts/bootstrap

# Optimised build for running the program.
build: bootstrap
	@cmake -S . -B build-run -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARNWELL_TESTS=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build build-run -j $(JOBS)

# Sanitised build and the whole suite.
test: bootstrap
	@cmake -S . -B build -DCMAKE_BUILD_TYPE=Debug -DTARNWELL_SANITIZE=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build build -j $(JOBS)
	@ctest --test-dir build --output-on-failure -j $(JOBS) --timeout 600

run: build
	@scripts/run-demo build-run

bench: bootstrap
	@cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTARNWELL_TESTS=OFF -DTARNWELL_BENCH=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build build-bench -j $(JOBS)
	@scripts/run-bench build-bench

clean:
	rm -rf build build-run build-bench
