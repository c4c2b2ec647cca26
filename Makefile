# make        set up, build the native and Windows trees, draw every gauge's
#             picture into build/pictures, run the demo script
# make pictures  only the pictures
# make panel  draw every window of the example panel in each of its flight
#             states into build/panel
# make dist   the release: build/dist/Tarvane-VERSION.zip
# make deb    the Debian package: build/dist/tarvane_VERSION_amd64.deb
# make docs   write the gauge reference, docs/gauges.md and docs/pictures, and
#             docs/simulator.md, what the model of the simulator does
# make test   build everything, run every test suite, summarise
# make fuzz   run each fuzz target for FUZZ_SECONDS (default 300), print
#             its inputs and inputs a second, keep in tests/fuzz/NAME.corpus
#             the inputs that found new coverage
# make fuzz-long  the long sanitized run of every target: 10^7 inputs of
#             each reader-level target, 10^6 of each whole-life one, on
#             FUZZ_JOBS cores (default 6)
# make lifecycle  the lifecycle and fault tests at full length: LIFECYCLE_CYCLES
#             native lives of the panel, FAULT_ROUNDS rounds of faults,
#             WINE_UPDATES updates of the panel under wine
# make live-test  the panel flown by a live FlightGear for a minute (installs
#             FlightGear and Xvfb when missing); not part of make test
# make bench  measure the module and host against their targets, one table,
#             after the lifecycle and fault tests at full length
# make serve  the example panel live in the browser (gaugehost serve): open
#             the URL it prints; Ctrl-C stops it
# make bench-serve  the live panel under load: 300 slow clients, 50 pages'
#             sockets and 1,000 requests a second for SERVE_SECONDS (default
#             60), then its CPU time fed FlightGear's recorded stream, with
#             and without a page in Chromium; its figures against targets
# make live-picture  docs/live_panel.png, the live panel as Chromium shows it
# make flightgear-picture  docs/flightgear_panel.png, the live panel flown by
#             FlightGear under Xvfb, beside FlightGear's window
# make fresh-check  on a pristine Debian 12 made by debootstrap (as root or
#             through sudo): a clean clone of HEAD set up, built and tested as
#             the README says, its package built, installed and run
# make clean  remove the build trees and the example panel's bitmaps
#
# WERROR=ON (as CI builds) makes every warning in the project's own code
# an error in the trees it builds; WERROR=OFF makes them warnings again.

FUZZ_SECONDS ?= 300
LIFECYCLE_CYCLES ?= 10000
FAULT_ROUNDS ?= 100
WINE_UPDATES ?= 10000
LIVE_SECONDS ?= 60
# Each fuzz run during `make test` is a short smoke run.
TEST_FUZZ_SECONDS := 3

# The manoeuvre picture sets, listed in examples/manoeuvres (which the gauge
# reference reads too): examples/SET.gsc draws build/pictures/SET/.
manoeuvres := $(shell cat examples/manoeuvres)
# The example panel's flight states: examples/panel/scenarios/STATE.gsc draws
# build/panel/STATE/; the night ones draw build/panel/STATE_night/ as well.
panel_states := before_takeoff climbing_right_turn ils_approach
night_states := ils_approach
fuzz_targets := $(basename $(notdir $(wildcard tests/fuzz/*.cpp)))
# The targets that drive gauges through whole lives in a host; every other
# one drives a single reader.
whole_life_fuzz_targets := parameters tokens
FUZZ_JOBS ?= 6
SERVE_SECONDS ?= 60
# The example panel as an aircraft's panel folder for the live panel, and
# its flight states as the page's presets.
live_panel := build/native/browser/Tarvane/panel.cfg
live_presets := examples/panel/scenarios
wineprefix := build/windows/wineprefix
werror := $(if $(WERROR),-DTARVANE_WERROR=$(WERROR))

.ONESHELL:
.SHELLFLAGS := -ec
.PHONY: all setup build-native build-windows build-fuzz pictures panel dist deb docs test fuzz \
        fresh-check fuzz-long lifecycle bench live-test serve bench-serve live-picture flightgear-picture clean

all: build-native build-windows pictures panel
	build/native/gaugehost examples/demo.gsc

setup:
	@scripts/setup

build/%/CMakeCache.txt: CMakePresets.json | setup
	cmake --preset $* $(werror)

# A tree configured before keeps its setting unless WERROR is given.
build-native build-windows build-fuzz: build-%: build/%/CMakeCache.txt
	$(if $(werror),cmake --preset $* $(werror) >/dev/null)
	cmake --build --preset $*

# The Windows and fuzz trees take the bitmaps and sounds that the native
# tree's artgen generates (build/native/resources).
build-windows build-fuzz: build-native

# build/pictures/NAME.png: every catalogue gauge at rest (installed without a
# parameter string, no token set, one update), drawn by the native host, all
# at once; build/pictures/SET/NAME.png: the gauges of a manoeuvre, drawn by
# its script examples/SET.gsc. The directory starts afresh, so no picture
# outlives its gauge.
pictures: build-native
	@rm -rf build/pictures
	mkdir -p build/pictures
	printf 'gauges\n' | build/native/gaugehost - >build/pictures/catalogue
	awk '{ print $$4 }' build/pictures/catalogue |
	  xargs -P "$$(nproc)" -I GAUGE build/native/gaugehost --render GAUGE build/pictures/GAUGE.png
	rm build/pictures/catalogue
	for set in $(manoeuvres); do
	  mkdir -p build/pictures/$$set
	  build/native/gaugehost examples/$$set.gsc >/dev/null
	done
	echo "pictures: $$(ls build/pictures/*.png | wc -l) gauges drawn in build/pictures"

# build/panel/Tarvane/: the example panel as an aircraft's panel folder, its
# panel.cfg beside the bitmaps that artgen draws (build/native/panel);
# build/panel/STATE/WindowNN.png: each window of it in a flight state, by
# day, and build/panel/STATE_night/WindowNN.png at night for the night
# states. The directory starts afresh, so no picture outlives its window.
panel: build-native
	@rm -rf build/panel
	mkdir -p build/panel/Tarvane
	cp examples/panel/panel.cfg build/native/panel/*.bmp build/panel/Tarvane/
	windows=$$(tr -d '\r' <examples/panel/panel.cfg |
	  sed -n 's/^[[:space:]]*\[\(window[0-9][0-9]*\)\][[:space:]]*$$/\1/Ip')
	draw() {
	  mkdir -p build/panel/$$2
	  for window in $$windows; do
	    build/native/gaugehost panel build/panel/Tarvane/panel.cfg --window $$window \
	      --scenario examples/panel/scenarios/$$1.gsc $$3 -o build/panel/$$2/$$window.png
	  done
	}
	for state in $(panel_states); do draw $$state $$state ""; done
	for state in $(night_states); do draw $$state $${state}_night --night; done
	echo "panel: $$(ls build/panel/*/*.png | wc -l) windows drawn in build/panel"

# The releases are named by the module's FileVersion (resources/version.rc),
# as gaugehost --version prints it.
define read_version
version=$$(build/native/gaugehost --version)
version=$${version#gaugehost }
endef

# The release for the simulator's users: the module for the Gauges folder,
# the example panel with its bitmaps, the install guide and, where `make
# docs` has written them, the gauge reference and its pictures.
dist: build-native build-windows
	@$(read_version)
	release=Tarvane-$$version
	stage=build/dist/$$release
	rm -rf $$stage build/dist/$$release.zip
	mkdir -p $$stage/Gauges $$stage/Panel $$stage/docs
	cp build/windows/Tarvane.gau $$stage/Gauges/
	cp examples/panel/panel.cfg build/native/panel/*.bmp $$stage/Panel/
	cp docs/install.md $$stage/docs/
	if [ -f docs/gauges.md ]; then cp docs/gauges.md $$stage/docs/; fi
	if [ -d docs/pictures ]; then cp -r docs/pictures $$stage/docs/; fi
	(cd build/dist && zip -q -r -X $$release.zip $$release)
	echo "dist: build/dist/$$release.zip"

# The Debian package (scripts/build-deb): the native gaugehost with its
# module, Tarvane.gau, the example panel, the gauge reference and the
# install guide.
deb: build-native build-windows
	@$(read_version)
	scripts/build-deb "$$version"

# docs/gauges.md and docs/pictures/, written by the native tree's
# gauge-reference from the module itself, and docs/simulator.md by
# simulator-reference from the model's table; tests fail while the committed
# ones differ from what they write.
docs: build-native
	cmake --build --preset native --target docs

# Runs each fuzz target for $(1) seconds and prints the inputs it ran and
# how many a second; new inputs go to its corpus in build/fuzz/corpus/NAME,
# the committed corpus tests/fuzz/NAME.corpus and the seeds tests/fuzz/NAME.seeds
# are read when present, a crashing input lands in build/fuzz/artifacts/NAME/.
# Each target is added to the shell variable `passed` or `failed`.
define run_fuzz_targets
for t in $(fuzz_targets); do
  mkdir -p build/fuzz/corpus/$$t build/fuzz/artifacts/$$t
  inputs=""
  for dir in tests/fuzz/$$t.corpus tests/fuzz/$$t.seeds; do
    if [ -d $$dir ]; then inputs="$$inputs $$dir"; fi
  done
  log=build/fuzz/$$t.log
  if build/fuzz/$$t -max_total_time=$(1) -artifact_prefix=build/fuzz/artifacts/$$t/ \
       build/fuzz/corpus/$$t $$inputs >$$log 2>&1; then
    sed -n 's/^#\([0-9]*\)[[:space:]]*DONE.* exec\/s: \([0-9]*\).*/\1 inputs, \2 inputs\/s/p' $$log |
      sed "s/^/fuzz $$t: /"
    passed="$$passed fuzz:$$t"
  else
    tail -n 60 $$log
    echo "fuzz $$t: FAILED (log $$log)"
    failed="$$failed fuzz:$$t"
  fi
done
endef

# Keeps in tests/fuzz/NAME.corpus the inputs of the run's corpus that reach
# coverage the committed ones do not, for each target that passed: a small
# set covering it, each input cut to its first 512 bytes (which keeps nearly
# all the coverage and the corpora at kilobytes).
define keep_fuzz_corpora
for t in $(fuzz_targets); do
  case " $$passed " in *" fuzz:$$t "*) ;; *) continue ;; esac
  mkdir -p tests/fuzz/$$t.corpus
  if ! build/fuzz/$$t -set_cover_merge=1 -max_len=512 tests/fuzz/$$t.corpus build/fuzz/corpus/$$t \
         >build/fuzz/$$t.merge.log 2>&1; then
    tail -n 20 build/fuzz/$$t.merge.log
    echo "fuzz $$t: merging its corpus into tests/fuzz/$$t.corpus failed"
    failed="$$failed merge:$$t"
  fi
  echo "fuzz $$t: tests/fuzz/$$t.corpus holds $$(ls tests/fuzz/$$t.corpus | wc -l) inputs," \
       "$$(cat tests/fuzz/$$t.corpus/* | wc -c) bytes"
done
endef

# Fails when a suite failed, after all have run.
define summary
echo
echo "suites passed:$${passed:- none}"
echo "suites failed:$${failed:- none}"
[ -z "$$failed" ]
endef

test: build-native build-windows build-fuzz
	@passed="" failed=""
	for tree in native windows; do
	  if ctest --preset $$tree; then
	    passed="$$passed $$tree"
	  else
	    failed="$$failed $$tree"
	  fi
	done
	if tests/check_example_panel examples/panel/panel.cfg build/native/gaugehost &&
	   tests/check_example_panel_faults examples/panel/panel.cfg build/native/gaugehost; then
	  passed="$$passed example-panel"
	else
	  failed="$$failed example-panel"
	fi
	$(call run_fuzz_targets,$(TEST_FUZZ_SECONDS))
	$(summary)

fuzz: build-fuzz
	@passed="" failed=""
	$(call run_fuzz_targets,$(FUZZ_SECONDS))
	$(keep_fuzz_corpora)
	$(summary)

# The wine run uses the Windows tree's prefix and private HOME as its tests
# do, with the prefix's server stopped afterwards.
lifecycle: build-native build-windows
	@build/native/lifecycle $(LIFECYCLE_CYCLES)
	build/native/faults $(FAULT_ROUNDS)
	export WINEDEBUG=-all WINEPREFIX=$(CURDIR)/$(wineprefix) HOME=$(CURDIR)/build/windows/wine-home
	export WINEDLLOVERRIDES='mscoree,mshtml,winepulse.drv='
	unset DISPLAY WAYLAND_DISPLAY
	mkdir -p "$$WINEPREFIX"
	trap 'wineserver -k 2>/dev/null || :' EXIT
	wineboot -i >build/windows/wineboot.log 2>&1 || { cat build/windows/wineboot.log; exit 1; }
	wine build/windows/wine_panel.exe build/windows/Tarvane.gau $(WINE_UPDATES)

# FlightGear under Xvfb flies the panel through gaugehost flightgear and the
# live panel through gaugehost serve --flightgear for LIVE_SECONDS
# (tests/flightgear/live_test): the needles must follow it and the panel's
# and the page's clicks change its properties.
live-test: build-native
	@tests/flightgear/live_test build/native/gaugehost $(LIVE_SECONDS) $(live_panel)

# The figures of a full update, the pictures, gaugehost's start-up and
# gaugehost panel on panels of thousands of gauges (which the benchmark
# writes for its run) against their targets, printed as one table
# (docs/benchmarks.md quotes it). The example panel is staged in
# build/bench/Tarvane as `make panel` stages it; the gauges fly the climbing
# right turn. The lifecycle and fault tests run first, at full length.
bench: build-native lifecycle
	@rm -rf build/bench
	mkdir -p build/bench/Tarvane
	cp examples/panel/panel.cfg build/native/panel/*.bmp build/bench/Tarvane/
	build/native/tarvane-bench build/bench/Tarvane/panel.cfg \
	  examples/panel/scenarios/climbing_right_turn.gsc

# The native build stages the example panel for the browser tests
# (build/native/browser/Tarvane); the live panel serves it from there.
serve: build-native
	build/native/gaugehost serve $(live_panel) --presets $(live_presets)

bench-serve: build-native
	node bench/serve_load.mjs build/native/gaugehost $(live_panel) $(SERVE_SECONDS)

live-picture: build-native
	GAUGEHOST=build/native/gaugehost LIVE_PANEL=$(live_panel) LIVE_PRESETS=$(live_presets) \
	  node tests/browser/live_panel_picture.mjs docs/live_panel.png

flightgear-picture: build-native
	GAUGEHOST=build/native/gaugehost LIVE_PANEL=$(live_panel) LIVE_PRESETS=$(live_presets) \
	  node tests/browser/flightgear_picture.mjs docs/flightgear_panel.png

# One line a target (tests/fuzz/long_run); fails after all have run when
# one found anything.
fuzz-long: build-fuzz
	@status=0
	for t in $(filter-out $(whole_life_fuzz_targets),$(fuzz_targets)); do
	  tests/fuzz/long_run $$t 10000000 $(FUZZ_JOBS) || status=1
	done
	for t in $(whole_life_fuzz_targets); do
	  tests/fuzz/long_run $$t 1000000 $(FUZZ_JOBS) || status=1
	done
	exit $$status

# Not part of `make test`: it downloads a Debian 12 and every package the
# build needs into build/fresh, and takes half an hour.
fresh-check:
	@scripts/fresh-check

# A wineserver kept running for the test prefix would outlive its files.
# The example panel's bitmaps are the native build's (git ignores them).
clean:
	@if [ -d $(wineprefix) ]; then
	  WINEPREFIX=$(CURDIR)/$(wineprefix) wineserver -k 2>/dev/null || :
	fi
	rm -rf build
	rm -f examples/panel/*.bmp
