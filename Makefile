# The README's commands. `make run` and `make test` install what is missing, build, then run.

BUILD_DIR  ?= build
BUILD_TYPE ?= CI
# The benchmarks build optimised in a folder of their own, so they and the tests never rebuild
# each other's objects.
BENCH_DIR  ?= build-bench
# The sanitizer build of the model-side tests, in a folder of its own (`make asan-test`).
ASAN_DIR   ?= build-asan
# Every source compiled on its own (`make nounity`), in a folder of its own.
NOUNITY_DIR ?= build-nounity
JOBS       ?= $(shell nproc)
SUDO       := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

# Every Debian package the build, the tests and the benchmarks need.
PACKAGES := g++ cmake ninja-build ccache pkg-config lld \
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev qt6-svg-dev \
  libgl-dev libglu1-mesa-dev libgl1-mesa-dri \
  libgtest-dev libgmock-dev libbenchmark-dev \
  libgrpc++-dev protobuf-compiler-grpc libprotobuf-dev protobuf-compiler \
  libocct-data-exchange-dev libocct-modeling-algorithms-dev libocct-modeling-data-dev \
  libocct-foundation-dev libtbb-dev libhypre-dev mpi-default-dev \
  libgts-dev libglib2.0-dev libcgal-dev libdxflib-dev \
  zlib1g-dev libzip-dev zipcmp zipmerge ziptool \
  xvfb xauth x11-utils imagemagick systemd fonts-liberation2 \
  python3 python3-grpcio python3-protobuf libxml2-utils \
  libvtk9-dev python3-vtk9 \
  desktop-file-utils shared-mime-info libglib2.0-bin xdotool openbox

# The electronics sample that `make run` opens (tests/samples/SampleModels.cpp builds it).
SAMPLE := resources/samples/Electronics.hqd
# `make run` works on a copy, so a save or an autosave never rewrites the committed sample; the
# copy is renewed only when the sample itself is newer.
RUN_SAMPLE := $(BUILD_DIR)/run/Electronics.hqd

.PHONY: all deps configure build run test asan-test nounity bench screenshot clean

all: build

deps:
	@missing=$$(for p in $(PACKAGES); do \
	    dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || echo $$p; \
	  done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing:" $$missing; \
	  $(SUDO) apt-get update && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y --no-install-recommends $$missing; \
	fi

$(BUILD_DIR)/build.ninja:
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)

configure: $(BUILD_DIR)/build.ninja

$(BENCH_DIR)/build.ninja:
	cmake -S . -B $(BENCH_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release

build: deps configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build $(RUN_SAMPLE)
	$(BUILD_DIR)/app/FernixDC $(RUN_SAMPLE)

$(RUN_SAMPLE): $(SAMPLE)
	mkdir -p $(dir $@)
	cp $< $@

test: build
	cd $(BUILD_DIR) && xvfb-run -a ctest --output-on-failure -j$(JOBS)

# The README's picture of a run with flow on the data-centre sample (docs/main-window.png), taken under a
# private X server; redo it whenever the window changes.
screenshot: build
	sh docs/main-window.sh $(BUILD_DIR)/app/FernixDC resources/samples/DataCentre.hqd docs/main-window.png

# The model-side test programs under AddressSanitizer and UndefinedBehaviorSanitizer, running the
# cases that read outside input or rebuild what others point into: paste, open, damaged files.
# Not part of `make test`: a cold sanitizer build takes longer than the whole test run.
ASAN_TESTS := tests_document tests_grid tests_checks tests_samples tests_platform tests_boards tests_exchange \
  tests_packages tests_datacentre tests_app tests_dialogs tests_document_ui tests_grid_ui
ASAN_CASES := Clipboard|StaleGrids|ProjectDoc|DamagedProject|SampleProject|GridPipeline|ArchiveErrors|ArchiveForms|NewPcbObjArchive|SummaryRtfReader|DxfBoardLayers|IdfReader|DxfModelDamage|StlReader|RackClipboard|HvacTables|BoardLayout|ChipsLibFileTest|DCLibFileTest|ObjectsManagerTest\.|SelectObjectDlgTest\.|FindTest\.|GridSettingsSheet\.
asan-test: deps
	cmake -S . -B $(ASAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=CI -DFX_SANITIZE=ON
	cmake --build $(ASAN_DIR) -j $(JOBS) --target $(ASAN_TESTS)
	cd $(ASAN_DIR) && ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  xvfb-run -a ctest --output-on-failure -j$(JOBS) -R '$(ASAN_CASES)'

# Every source compiled on its own, with warnings as errors: it fails on a file that does not include
# what it uses, which the batched build hides, and on any warning. Not part of `make test`: it
# compiles every file once more, which takes longer than the whole test run.
nounity: deps
	cmake -S . -B $(NOUNITY_DIR) -G Ninja -DCMAKE_BUILD_TYPE=CI -DFX_UNITY_BUILD=OFF -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
	cmake --build $(NOUNITY_DIR) -j $(JOBS)

# Runs every benchmark on an X server of its own, then fails naming those that failed.
bench: deps $(BENCH_DIR)/build.ninja
	cmake --build $(BENCH_DIR) -j $(JOBS) --target bench_all
	sh bench/RunAll.sh $(BENCH_DIR)/bench

clean:
	rm -rf $(BUILD_DIR) $(BENCH_DIR) $(ASAN_DIR) $(NOUNITY_DIR)
