# The two commands a newcomer needs: `make run` and `make test`.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=

.PHONY: all bootstrap build test run bench fuzz soak clean

all: build

bootstrap:
	@scripts/bootstrap

# Optimised build for running the program, with Debian's hardening flags
# (it is also the build that `make package` packages).
build: bootstrap
	@cmake -S . -B build-run -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARNWELL_TESTS=OFF -DTARNWELL_HARDEN=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build build-run -j $(JOBS)

# Sanitised build and the whole suite.
test: bootstrap
	@cmake -S . -B build -DCMAKE_BUILD_TYPE=Debug -DTARNWELL_SANITIZE=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build build -j $(JOBS)
	@ctest --test-dir build --output-on-failure -j $(JOBS) --timeout 600
	@FUZZ_SECONDS=10 scripts/run-fuzz build-fuzz

run: build
	@scripts/run-demo build-run

bench: bootstrap
	@cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTARNWELL_TESTS=OFF -DTARNWELL_BENCH=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build build-bench -j $(JOBS)
	@scripts/run-bench build-bench

# Each libFuzzer target for FUZZ_SECONDS (clang build in build-fuzz).
FUZZ_SECONDS ?= 60
fuzz: bootstrap
	@FUZZ_SECONDS=$(FUZZ_SECONDS) scripts/run-fuzz build-fuzz

# Long run against the simulated unit and the report files (not in `test`).
soak: bootstrap
	@scripts/run-soak build-soak

clean:
	rm -rf build build-run build-bench build-fuzz build-soak build-windows build-windows-bench

# Listens to a report window and the report library with the Orca screen
# reader under a private X server and speech server (tools/orca-listen):
# "Check!" on an over-budget fiber, the result one key away, the library
# sorted from the keyboard and read in its shown order. About two minutes,
# so not part of `test`; it uses the sanitised build `test` makes.
ORCA_PACKAGES = orca speech-dispatcher at-spi2-core dbus-daemon dbus-bin xvfb openbox xdotool
.PHONY: orca-check
orca-check:
	@scripts/bootstrap $(ORCA_PACKAGES)
	@cmake -S . -B build -DCMAKE_BUILD_TYPE=Debug -DTARNWELL_SANITIZE=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build build -j $(JOBS) --target tarnwell tarnwell-report
	@tools/orca-listen --library build

# The Debian package from the optimised build: build-run/tarnwell_*.deb,
# checked by lintian where it is installed (an error fails the target).
.PHONY: package
package: build
	@rm -f build-run/tarnwell_*.deb
	@cd build-run && cpack -G DEB
	@if command -v lintian >/dev/null; then \
		lintian --fail-on error build-run/tarnwell_*.deb && echo "lintian: no errors"; \
	else \
		echo "lintian is not installed: the package was not checked (apt-get install lintian)"; \
	fi

# The Windows build, cross-compiled here with mingw-w64 (not part of `test`),
# and its installer build-windows/Tarnwell-<version>-setup.exe.
# Qt for Windows is built once into a cache folder outside the tree, or
# unpacked there from a prebuilt archive (scripts/windows/build-qt says
# where; TARNWELL_WINDOWS_QT moves it, TARNWELL_WINDOWS_QT_ARCHIVE names
# the archive).
.PHONY: windows
windows:
	@qt=$$(scripts/windows/build-qt) && \
	cmake -S tools/render-art -B build-windows/host >/dev/null && \
	cmake --build build-windows/host >/dev/null && \
	build-windows/host/render-art build-windows/art/res src/res/art/*.svg && \
	build-windows/host/render-art build-windows/art/wizard src/wizard/pictures/*.svg && \
	cmake -S . -B build-windows -G Ninja -DCMAKE_BUILD_TYPE=Release \
		-DTARNWELL_ART_PNG="$(CURDIR)/build-windows/art" \
		-DCMAKE_TOOLCHAIN_FILE="$$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
		-DQT_CHAINLOAD_TOOLCHAIN_FILE="$(CURDIR)/cmake/mingw-w64-x86_64.cmake" \
		-DCMAKE_CROSSCOMPILING_EMULATOR="$(CURDIR)/scripts/windows/wine-run" $(CMAKE_FLAGS) >/dev/null && \
	cmake --build build-windows -j $(JOBS) && \
	cmake --build build-windows --target installer

# The Windows build's checks under Wine (scripts/windows/run-tests): the
# cross-built tests, the reports against the Linux build's, the link against
# the simulator, the installer and the program, each bounded in time.
# The Linux build they compare with is build-run, made here; an existing
# one may stand in (CI passes the sanitised build `make test` has made, so
# the leak checker gets the suite's suppressions).
WINDOWS_TEST_LINUX ?= build-run
.PHONY: windows-test
windows-test: windows $(if $(filter build-run,$(WINDOWS_TEST_LINUX)),build)
	@LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
		scripts/windows/run-tests build-windows $(WINDOWS_TEST_LINUX)

# The report builders' benchmark as the Linux and as the Windows build
# (under Wine), side by side.
.PHONY: windows-bench
windows-bench: windows
	@scripts/windows/bench-builders "$$(scripts/windows/build-qt)"
