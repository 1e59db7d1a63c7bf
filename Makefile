# Every target does its own set-up, and writes only under build/ (test-musl32: also in ~/.cache).

.PHONY: demo test test-wheel test-sanitized test-musl32 fuzz bench lint format docs native clean
.DELETE_ON_ERROR:

VENV := build/venv
export PATH := $(CURDIR)/$(VENV)/bin:$(PATH)
export PIP_DISABLE_PIP_VERSION_CHECK := 1

SOURCES := $(shell find src cmake -type f) CMakeLists.txt pyproject.toml
CXX_FILES := $(shell find src tests scripts benchmarks -name '*.[ch]pp' -o -name '*.c')
FUZZ_SECONDS := 20
# The file in examples/ that `make demo` runs. On hardware it takes PORT, and BAUD where the servos
# are not at the rate they ship at; scan also takes CLASS, and several rates.
EXAMPLE := sway
# The long run is made once, by `make test`.
SHORT_PYTEST := -m pytest -m "not long_run"

# $(call build,NAME,OPTIONS): the module, the tests and the tools, in build/NAME.
define build
scripts/need-packages.sh googletest
cmake -B build/$(1) -G Ninja --log-level=WARNING -DROTABUS_DEVELOP=ON \
    -DCMAKE_COMPILE_WARNING_AS_ERROR=$(if $(CI),ON,OFF) -DCMAKE_EXPORT_COMPILE_COMMANDS=ON $(2)
cmake --build build/$(1)
endef

demo: build/installed
	$(if $(and $(BAUD)$(CLASS),$(if $(PORT),,x)),$(error BAUD and CLASS go with PORT))
	$(if $(and $(CLASS),$(filter-out scan,$(EXAMPLE))),$(error CLASS goes with EXAMPLE=scan: \
	    $(EXAMPLE)$(if $(filter file,$(origin EXAMPLE)), (the default example)) drives the \
	    servos it is written for))
	$(if $(and $(PORT),$(filter scan,$(EXAMPLE)),$(if $(CLASS),,x)),$(error EXAMPLE=scan takes \
	    CLASS with PORT, such as CLASS=Xl330PyController))
	PYTHONPATH=. $(VENV)/bin/python examples/$(EXAMPLE).py $(CLASS) $(PORT) $(BAUD)

test: native build/installed
	build/native/tests/cpp/cpp_tests --gtest_brief=1
	PYTHONPATH=build/native/probe $(VENV)/bin/python -m pytest

# The one wheel exports one symbol, keeps to the stable ABI, and passes on each Python.
test-wheel: native build/installed
	abi3audit --strict build/dist/*.whl
	test "$$(nm -D --defined-only -j $(VENV)/lib/*/site-packages/rotabus.abi3.so)" = PyInit_rotabus
	set -e; for version in 3.12 3.13; do \
	    python=$$(scripts/find-python.sh $$version); \
	    $$python -m venv --clear build/venv$$version; \
	    build/venv$$version/bin/pip install -q -c requirements-dev.txt pytest numpy build/dist/*.whl; \
	    PYTHONPATH=build/native/probe build/venv$$version/bin/python $(SHORT_PYTEST); \
	done

# The interpreter does not free everything at exit, so leaks are the long run's to find.
test-sanitized: $(VENV)/ready
	$(call build,sanitized,-DROTABUS_SANITIZE=ON -DCMAKE_CXX_FLAGS='-O1 -g1')
	build/sanitized/tests/cpp/cpp_tests --gtest_brief=1
	LD_PRELOAD="$$(c++ -print-file-name=libasan.so) $$(c++ -print-file-name=libstdc++.so)" \
	    ASAN_OPTIONS=detect_leaks=0:quarantine_size_mb=4 PYTHONMALLOC=malloc \
	    PYTHONPATH=$(CURDIR)/build/sanitized:build/sanitized/probe \
	    $(VENV)/bin/python $(SHORT_PYTEST) --capture=sys

# zig defines NDEBUG whenever it optimises; here, as in the other test builds, assertions are kept.
test-musl32: export MUSL32_ROOT = $(shell scripts/musl32-setup.sh)
test-musl32: $(VENV)/ready
	test -n "$$MUSL32_ROOT"
	$(call build,musl32,--toolchain cmake/musl32.cmake -DCMAKE_CXX_FLAGS='-O2 -UNDEBUG')
	$$MUSL32_ROOT/bin/run build/musl32/tests/cpp/cpp_tests --gtest_brief=1
	PYTHONPATH=$(CURDIR)/build/musl32:build/musl32/probe $$MUSL32_ROOT/bin/python $(SHORT_PYTEST)

fuzz:
	scripts/need-packages.sh clang libclang-rt-dev
	mkdir -p build/fuzz/corpus
	clang++ -std=c++20 -O1 -g -Isrc -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
	    tests/fuzz/status_readers.cpp src/bus/checksum_frame.cpp src/bus/error_kind.cpp \
	    src/dynamixel_protocol/v2.cpp -o build/fuzz/status_readers
	cd build/fuzz && ./status_readers -max_total_time=$(FUZZ_SECONDS) -max_len=600 \
	    -close_fd_mask=1 corpus 2>log || { tail -n 40 log; exit 1; }
	grep -a 'DONE\|^Done' build/fuzz/log

# The plain extension is built here, against the venv's headers, and is not in the wheel.
bench: build/installed
	cc -O2 -Wall -shared -fPIC benchmarks/bare.c -o build/bare.so
	cc -O2 -Wall -ffp-contract=off -shared -fPIC \
	    -I"$$($(VENV)/bin/python -c 'import sysconfig; print(sysconfig.get_paths()["include"])')" \
	    benchmarks/plain.c -o build/plain.so
	PYTHONPATH=. $(VENV)/bin/python benchmarks/bench.py build/bare.so build/plain.so
	if command -v valgrind >/dev/null; then \
	    PYTHONPATH=. $(VENV)/bin/python benchmarks/instructions.py build/bare.so build/plain.so; \
	fi

lint: native
	@clang-format --dry-run --Werror $(CXX_FILES)
	ruff format --check -q
	ruff check -q
	build/native/register_reference <docs/registers.md >build/registers.md
	diff -u docs/registers.md build/registers.md
	find src -name '*.cpp' | xargs -n1 -P$$(nproc) clang-tidy -p build/native --quiet

format: $(VENV)/ready
	@clang-format -i $(CXX_FILES)
	ruff check -q --select I --fix
	ruff format -q

docs: native
	build/native/register_reference <docs/registers.md >build/registers.md
	cp build/registers.md docs/registers.md

native: $(VENV)/ready
	$(call build,native,-DCMAKE_CXX_FLAGS=-O2)

# First what building the module needs, which is all that `make demo` takes; then the rest.
$(VENV)/build-tools: requirements-dev.txt
	scripts/need-packages.sh g++
	rm -rf $(VENV)
	python=$$(scripts/find-python.sh) && $$python -m venv $(VENV)
	$(VENV)/bin/pip install -q -c requirements-dev.txt build cmake ninja scikit_build_core
	touch $@

$(VENV)/ready: $(VENV)/build-tools
	$(VENV)/bin/pip install -q -r requirements-dev.txt
	touch $@

# By way of the sdist, so that a file missing from it shows.
build/installed: $(VENV)/build-tools $(SOURCES)
	rm -rf build/dist
	$(VENV)/bin/python -m build --quiet --no-isolation --outdir build/dist
	$(VENV)/bin/pip install -q --force-reinstall build/dist/*.whl
	touch $@

clean:
	rm -rf build
