#!/usr/bin/env bash
# The measurements behind ./bench/run, inside its virtual X server; prints the table.
# Usage: measure.sh BUILD_DIR yes|no [all|memory|startup|installed|web|recording]
#   (the second: whether to count instructions; the third: every figure, only the floor and
#   the derby that give the memory figures, only the start-up, only the start-up of the
#   game the package installed, only the web game, or only the cost of recording a derby)
set -uo pipefail

readonly build=$1
readonly callgrind=$2
readonly parts=${3:-all}
readonly bench=$build/bench
readonly seed=1

# Frames of each run. The window runs are timed by their own logs: 20 s of title, twelve
# minutes of derby, and the floor as long as the derby's warm-up.
readonly kPacingFrames=1200
readonly kSteadyAfter=60
# The game's caches fill over the first minute and a half of a derby (docs/benchmarks.md says
# with what): the warm-up runs from the derby's second second to its third minute, and growth after
# it is measured over the ten minutes that follow.
readonly kWarmUpEnd=7200
readonly kGrowthFrames=36000
readonly kDerbyFrames=$((kWarmUpEnd + kGrowthFrames + kSteadyAfter))
readonly kFloorFrames=$((kWarmUpEnd + kSteadyAfter))
readonly kHeldWarmUp=60
readonly kHeldFrames=600
readonly kPacedHeldFrames=300
readonly kStartupRuns=20
readonly kStartupAfter=20
readonly kQuietLoad=1
readonly kCallgrindStartSeconds=300
readonly kPhaseDumps='--dump-after=mark_startup_phase*'
readonly kHeadlessFrames=1000000
readonly kWaitSeconds=30
readonly kDerbyStates=90,91,92,95,96,98,99,100
readonly screens=(title select level_up pitch dark_pitch field home_run result)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shots=$build/bench_screens
mkdir -p "$shots"
notes=()

note() {
    notes+=("$*")
    echo "bench: $*" >&2
}

# The value of name=value in a line of a tool's output; "n/a" when missing.
field() {
    local value
    value=$(tr ' ' '\n' <<<"$2" | sed -n "s/^$1=//p" | head -n 1)
    echo "${value:-n/a}"
}

# A fresh copy of the game folder with a seasoned player's save.
fresh_game() {
    rm -rf "$work/game"
    cp -r "$build/game" "$work/game"
    rm -rf "$work/game/save"
    mkdir "$work/game/save"
    "$bench/screen_cost" prepare "$work/game"
}

logged_frames() {
    [ -f "$1" ] && echo $(($(wc -l <"$1") - 1)) || echo 0
}

# Rows of a frame log whose state is among the comma-separated states.
frames_in_states() {
    [ -f "$1" ] || {
        echo 0
        return
    }
    awk -F, -v states="$2" 'BEGIN { n = split(states, s, ","); for (i = 1; i <= n; i++) want[s[i]] = 1 }
        NR > 1 && ($2 in want) { count++ } END { print count + 0 }' "$1"
}

last_state() {
    tail -n 1 "$1" | cut -d, -f2
}

# Waits until a frame log holds `count` rows, or the program is gone, or a timeout passes.
wait_frames() {
    local log=$1 count=$2 pid=$3 seconds=$4
    local deadline=$((SECONDS + seconds))
    while [ "$(logged_frames "$log")" -lt "$count" ]; do
        kill -0 "$pid" 2>/dev/null || return 1
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.2
    done
}

peak_rss_kb() {
    sed -n 's/^VmHWM:[[:space:]]*\([0-9]*\) kB/\1/p' "/proc/$1/status" 2>/dev/null
}

stop() {
    kill -TERM "$1" 2>/dev/null
    wait "$1" 2>/dev/null
}

game_window() {
    timeout "$kWaitSeconds" xdotool search --sync --classname '^bangarotta$' | head -n 1
}

# Picture positions, doubled and taken relative to the window (it shows the picture at twice
# its size).
point_at() {
    xdotool mousemove --window "$window" $(($1 * 2)) $(($2 * 2))
}
click() {
    xdotool mousedown 1
    sleep 0.1
    xdotool mouseup 1
}

# --- The floor, the title and a derby in the real window -----------------------------------

run_floor() {
    BANGAROTTA_FRAME_LOG=$work/floor.csv "$bench/floor" &
    local pid=$!
    wait_frames "$work/floor.csv" "$kFloorFrames" "$pid" $((kFloorFrames / 60 + kWaitSeconds)) ||
        note "the floor run ended early"
    floor_peak_kb=$(peak_rss_kb "$pid")
    stop "$pid"
}

run_title() {
    fresh_game
    (cd "$work/game" && BANGAROTTA_FRAME_LOG=$work/title.csv exec ./bangarotta 2>>"$work/stderr.log") &
    local pid=$!
    window=$(game_window) && xdotool windowfocus "$window"
    wait_frames "$work/title.csv" $((kPacingFrames + kSteadyAfter + 2)) "$pid" $((kPacingFrames / 60 + kWaitSeconds)) ||
        note "the title run ended early"
    stop "$pid"
}

# The middle of the select screen's tile of the first opponent whose pitcher darkens the field
# (pitcher row 3), from the opponents' table: rows after two header lines, '/' comments.
darkening_tile() {
    awk -F, '/^\// { next } { row++ } row > 2 && $3 == 3 { print $4 + 45, $5 + 45; exit }' \
        "$build/game/dat/csv/norma.csv"
}

# START, then the opponent whose pitcher darkens the field (the costliest pitch view), swinging
# through the pitches; when a derby ends the result is closed and the next one begins, until
# the log holds enough derby frames.
run_derby() {
    local tile
    read -r -a tile <<<"$(darkening_tile)"
    [ "${#tile[@]}" = 2 ] || {
        note "no opponent with the darkening pitcher in norma.csv; the derby is not measured"
        return
    }
    fresh_game
    (cd "$work/game" && BANGAROTTA_FRAME_LOG=$work/derby.csv exec ./bangarotta 2>>"$work/stderr.log") &
    local pid=$!
    window=$(game_window) || {
        note "no game window for the derby"
        stop "$pid"
        return
    }
    xdotool windowfocus --sync "$window"
    local wanted=$kDerbyFrames
    local deadline=$((SECONDS + wanted / 60 + 4 * kWaitSeconds))
    local aims=(0 15 -15 30 -30)
    local swing=0
    while [ "$(frames_in_states "$work/derby.csv" "$kDerbyStates")" -lt "$wanted" ]; do
        kill -0 "$pid" 2>/dev/null || break
        [ "$SECONDS" -lt "$deadline" ] || break
        case "$(last_state "$work/derby.csv")" in
            # Still booting: a swing now would land on the title's LEVEL UP.
            0 | state | "") ;;
            1) point_at 320 280 && click ;;
            4) xdotool click 3 ;;
            3) point_at "${tile[0]}" "${tile[1]}" && click ;;
            95 | 96) click ;;
            *)
                # About once a pitch, at an aim that moves round the plate.
                point_at $((315 + aims[swing % 5])) 330 && click
                swing=$((swing + 1))
                sleep 1.15
                ;;
        esac
        sleep 0.3
    done
    [ "$(frames_in_states "$work/derby.csv" "$kDerbyStates")" -ge "$wanted" ] ||
        note "the derby run gathered fewer than $wanted derby frames"
    derby_peak_kb=$(peak_rss_kb "$pid")
    stop "$pid"
}

# --- Screens held in the real window ----------------------------------------------------------

run_screens() {
    fresh_game
    for screen in "${screens[@]}"; do
        "$bench/screen_cost" route --game "$work/game" --screen "$screen" --seed "$seed" \
            --out "$work/route_$screen.txt" >/dev/null || note "no route to the $screen screen"
        local out
        out=$(BANGAROTTA_FRAME_LOG=$work/held_$screen.csv "$bench/screen_cost" hold \
            --game "$work/game" --screen "$screen" --seed "$seed" --input "$work/route_$screen.txt" \
            --frames $((kHeldWarmUp + kHeldFrames)) --shot "$shots/$screen.png" 2>>"$work/stderr.log")
        glyphs[$screen]=$(field text_renders_rest "$out")
        cost[$screen]=$(field cpu_per_frame_ms "$("$bench/frame_stats" cost "$work/held_$screen.csv" --last "$kHeldFrames")")
        BANGAROTTA_FRAME_LOG=$work/paced_$screen.csv "$bench/screen_cost" hold --game "$work/game" \
            --screen "$screen" --seed "$seed" --input "$work/route_$screen.txt" \
            --frames $((kSteadyAfter + kPacedHeldFrames)) --paced >/dev/null 2>>"$work/stderr.log"
        paced[$screen]=$(field cpu_pct "$("$bench/frame_stats" pacing "$work/paced_$screen.csv" --skip "$kSteadyAfter")")
    done
    BANGAROTTA_FRAME_LOG=$work/held_floor.csv "$bench/floor" --unpaced --frames $((kHeldWarmUp + kHeldFrames))
    cost[floor]=$(field cpu_per_frame_ms "$("$bench/frame_stats" cost "$work/held_floor.csv" --last "$kHeldFrames")")
}

# Instructions of the last 600 frames: the difference between runs of N and N + 600 frames.
count_instructions() {
    local name=$1
    shift
    local totals=()
    for frames in "$kHeldWarmUp" $((kHeldWarmUp + kHeldFrames)); do
        valgrind --tool=callgrind --callgrind-out-file="$work/cg_$name.out" "$@" --frames "$frames" \
            >/dev/null 2>>"$work/callgrind.log"
        totals+=("$(sed -n 's/^summary: //p' "$work/cg_$name.out")")
    done
    if [ -n "${totals[0]}" ] && [ -n "${totals[1]}" ]; then
        awk -v a="${totals[0]}" -v b="${totals[1]}" -v n="$kHeldFrames" 'BEGIN { printf "%.2f", (b - a) / n / 1e6 }'
    else
        echo n/a
    fi
}

run_callgrind() {
    for screen in "${screens[@]}"; do
        instructions[$screen]=$(count_instructions "$screen" "$bench/screen_cost" hold --game "$work/game" \
            --screen "$screen" --seed "$seed" --input "$work/route_$screen.txt")
    done
    instructions[floor]=$(count_instructions floor "$bench/floor" --unpaced)
}

# --- Start-up and the headless game -----------------------------------------------------------

# The first figure of the load average (/proc/loadavg): the run's figures are comparable with
# another run's only where it was below kQuietLoad.
load_average() {
    cut -d' ' -f1 /proc/loadavg
}

# The game and the floor started in turn, kStartupRuns times each, each run watched to the
# first frame of the title (the floor's first frame) and kStartupAfter frames past it; then
# once each under callgrind, dumping its counts at the end of every phase.
# The game is the build's, in a fresh copy of its folder, or with "installed" the `bangarotta`
# the package installed, started by name from an empty folder with a fresh home.
run_startup() {
    local game=./bangarotta
    fresh_game
    if [ "$parts" = installed ]; then
        game=bangarotta
        mkdir -p "$work/home"
        export HOME=$work/home XDG_DATA_HOME=$work/home/.local/share
        rm -rf "$work/game" && mkdir "$work/game"
    fi
    startup_load_before=$(load_average)
    startup_game=$(cd "$work/game" && "$bench/launch" --log "$work/startup.csv" --state 1 \
        --runs "$kStartupRuns" --after "$kStartupAfter" -- "$game" 2>>"$work/stderr.log") ||
        note "start-up of the game not measured"
    startup_floor=$("$bench/launch" --log "$work/startup_floor.csv" --state 0 --runs "$kStartupRuns" \
        --after "$kStartupAfter" -- "$bench/floor" 2>>"$work/stderr.log") ||
        note "start-up of the floor not measured"
    startup_load_after=$(load_average)
    [ "$callgrind" = yes ] || return 0
    [ "$parts" = installed ] || fresh_game
    startup_game_instructions=$(cd "$work/game" && "$bench/launch" --log "$work/startup_cg.csv" \
        --state 1 --after 0 --timeout "$kCallgrindStartSeconds" --callgrind "$work/cg_start" -- \
        valgrind --tool=callgrind --callgrind-out-file="$work/cg_start" "$kPhaseDumps" "$game" \
        2>>"$work/callgrind.log") || note "start-up of the game not counted under callgrind"
    startup_floor_instructions=$("$bench/launch" --log "$work/startup_floor_cg.csv" --state 0 \
        --after 0 --timeout "$kCallgrindStartSeconds" --callgrind "$work/cg_floor_start" -- \
        valgrind --tool=callgrind --callgrind-out-file="$work/cg_floor_start" "$kPhaseDumps" \
        "$bench/floor" 2>>"$work/callgrind.log") || note "start-up of the floor not counted under callgrind"
}

# The start-up lines of the figures: the launcher's lines, each led by "startup game" or
# "startup floor", and the counted runs' phases as "instructions game PHASE ...".
startup_figures() {
    printf 'startup load before=%s after=%s quiet_below=%s\n' "$startup_load_before" \
        "$startup_load_after" "$kQuietLoad"
    awk '{ print "startup game " $0 }' <<<"$startup_game"
    awk '{ print "startup floor " $0 }' <<<"$startup_floor"
    sed -n 's/^phase /instructions game /p' <<<"$startup_game_instructions"
    sed -n 's/^phase /instructions floor /p' <<<"$startup_floor_instructions"
}

run_headless() {
    fresh_game
    "$bench/screen_cost" marathon --game "$work/game" --seed "$seed" --frames "$kHeadlessFrames" \
        --out "$work/marathon.txt"
    fresh_game
    local start end
    start=$(date +%s%N)
    local times
    times=$({ TIMEFORMAT='%U %S'; time "$build/replay" --game "$work/game" --frames "$kHeadlessFrames" \
        --input "$work/marathon.txt" --seed "$seed" >"$work/replay.out" 2>&1; } 2>&1)
    end=$(date +%s%N)
    headless_cpu_fps=$(awk -v f="$kHeadlessFrames" -v t="$times" 'BEGIN { split(t, p, " "); s = p[1] + p[2]; printf "%.0f", (s > 0 ? f / s : 0) }')
    headless_wall_fps=$(awk -v f="$kHeadlessFrames" -v ns=$((end - start)) 'BEGIN { printf "%.0f", f / (ns / 1e9) }')
    headless_end=$(cat "$work/replay.out")
}

# --- Recording a derby ------------------------------------------------------------------------

# A 10-ball derby the automatic batter plays against the first opponent, kept by the game as a
# player's derby is kept: its file's size, and what recording it cost a frame.
run_recording() {
    rm -rf "$work/tape"
    "$build/derby_tape" --game "$build/game" --out "$work/tape" --opponents 0 >/dev/null \
        2>>"$work/stderr.log" || {
        note "no derby recorded; the recording's cost is not measured"
        return
    }
    local kept
    kept=$(find "$work/tape/replays" -name '*.replay' | head -n 1)
    recording_figures=$("$bench/recording_cost" --game "$build/game" --replay "$kept" \
        2>>"$work/stderr.log") || note "the recording's cost is not measured"
    recording_load=$(load_average)
}

recording_figures_line() {
    printf 'recording derby %s load=%s\n' "${recording_figures#recording }" "$recording_load"
}

# --- The web game in headless Chromium -------------------------------------------------------

run_web() {
    web_figures=$(node "$(dirname "$0")/web_measure.mjs" "$BENCH_WEB_SITE" 2>>"$work/web.log") ||
        note "the web game was not measured whole (see bench_logs/web.log)"
    # The web's own auditor, both forms, three runs each; every run's report is kept.
    local audits
    audits=$(node "$(dirname "$0")/lighthouse.mjs" "$BENCH_WEB_SITE" 3 "$build/bench_logs/lighthouse" \
        2>>"$work/web.log") || note "Lighthouse did not audit the site whole (see bench_logs/web.log)"
    web_figures=$(printf '%s\n%s' "$web_figures" "$audits")
}

# --- The table --------------------------------------------------------------------------------

declare -A glyphs cost paced instructions
floor_peak_kb="" derby_peak_kb="" startup_game="" startup_floor="" startup_wine=""
startup_game_instructions="" startup_floor_instructions="" startup_load_before="" startup_load_after=""
headless_cpu_fps="" headless_wall_fps="" headless_end="" web_figures=""
recording_figures="" recording_load=""

if [ "$parts" = recording ]; then
    echo "bench: the cost of recording a derby" >&2
    run_recording
    recording_figures_line >"$work/figures.txt"
    BENCH_NOTES=$(printf '%s\n' "${notes[@]+"${notes[@]}"}") "$(dirname "$0")/table.sh" "$work/figures.txt"
    exit 0
fi

if [ "$parts" = web ]; then
    echo "bench: the web game in headless Chromium (about twenty minutes)" >&2
    run_web
    printf '%s\n' "$web_figures" >"$work/figures.txt"
    cp "$work/figures.txt" "$build/bench_figures_web.txt"
    mkdir -p "$build/bench_logs"
    cp "$work/web.log" "$build/bench_logs/" 2>/dev/null
    BENCH_NOTES=$(printf '%s\n' "${notes[@]+"${notes[@]}"}") "$(dirname "$0")/table.sh" "$work/figures.txt"
    exit 0
fi

if [ "$parts" = startup ] || [ "$parts" = installed ]; then
    echo "bench: start-up of the game and the floor" >&2
    run_startup
    startup_figures >"$work/figures.txt"
    cp "$work/figures.txt" "$build/bench_figures_startup.txt"
    mkdir -p "$build/bench_logs"
    cp "$work"/startup*.csv* "$work"/*.log "$build/bench_logs/" 2>/dev/null
    BENCH_NOTES=$(printf '%s\n' "${notes[@]+"${notes[@]}"}") "$(dirname "$0")/table.sh" "$work/figures.txt"
    exit 0
fi

echo "bench: floor and game in the real window (about fifteen minutes)" >&2
run_floor
[ "$parts" = memory ] || run_title
run_derby
if [ "$parts" != memory ]; then
    echo "bench: screens held in the real window" >&2
    run_screens
    if [ "$callgrind" = yes ]; then
        echo "bench: instructions per frame under callgrind (about five minutes)" >&2
        run_callgrind
    fi
    echo "bench: start-up, then the headless game" >&2
    run_startup
    run_headless
    run_recording
fi
if [ -n "${BENCH_WEB_SITE:-}" ]; then
    echo "bench: the web game in headless Chromium (about twenty minutes)" >&2
    run_web
fi

if [ -n "${BENCH_WINE_BUILD:-}" ]; then
    echo "bench: the Windows game's start under wine" >&2
    startup_wine=$("$(dirname "$0")/wine_start.sh" "$BENCH_WINE_BUILD" "$kStartupRuns") ||
        note "start-up under wine not measured"
fi

pace_floor=$("$bench/frame_stats" pacing "$work/floor.csv" --skip "$kSteadyAfter" --limit "$kPacingFrames")
pace_title=$("$bench/frame_stats" pacing "$work/title.csv" --states 1 --skip "$kSteadyAfter" --limit "$kPacingFrames")
pace_derby=$("$bench/frame_stats" pacing "$work/derby.csv" --states "$kDerbyStates" --skip "$kSteadyAfter" --limit "$kPacingFrames")
warm_floor=$("$bench/frame_stats" memory "$work/floor.csv" --skip "$kSteadyAfter" --span $((kWarmUpEnd - kSteadyAfter)) 2>/dev/null)
warm_derby=$("$bench/frame_stats" memory "$work/derby.csv" --states "$kDerbyStates" --skip "$kSteadyAfter" --span $((kWarmUpEnd - kSteadyAfter)) 2>/dev/null)
grow_derby=$("$bench/frame_stats" memory "$work/derby.csv" --states "$kDerbyStates" --skip "$kWarmUpEnd" --span "$kGrowthFrames" 2>/dev/null)
derby_whole=$("$bench/frame_stats" pacing "$work/derby.csv" --states "$kDerbyStates" --skip "$kSteadyAfter")

BENCH_NOTES=$(printf '%s\n' "${notes[@]+"${notes[@]}"}")
export BENCH_NOTES
{
    printf 'pace title %s\n' "$pace_title"
    printf 'pace derby %s\n' "$pace_derby"
    printf 'pace floor %s\n' "$pace_floor"
    printf 'cpu derby %s\n' "$derby_whole"
    for s in "${screens[@]}" floor; do
        printf 'screen %s cost=%s instructions=%s glyphs=%s paced=%s\n' "$s" "${cost[$s]:-n/a}" \
            "${instructions[$s]:-n/a}" "${glyphs[$s]:-n/a}" "${paced[$s]:-n/a}"
    done
    startup_figures
    printf 'startup wine %s\n' "$startup_wine"
    printf 'memory game peak_kb=%s %s\n' "${derby_peak_kb:-n/a}" "$grow_derby"
    printf 'warm-up game %s\n' "$warm_derby"
    printf 'memory floor peak_kb=%s\n' "${floor_peak_kb:-n/a}"
    printf 'warm-up floor %s\n' "$warm_floor"
    printf 'headless run cpu_fps=%s wall_fps=%s\n' "$headless_cpu_fps" "$headless_wall_fps"
    recording_figures_line
    [ -z "$web_figures" ] || printf '%s\n' "$web_figures"
} >"$work/figures.txt"
cp "$work/figures.txt" "$build/bench_figures.txt"
rm -rf "$build/bench_logs"
mkdir -p "$build/bench_logs"
cp "$work"/*.csv "$work"/*.txt "$work"/*.log "$build/bench_logs/" 2>/dev/null
"$(dirname "$0")/table.sh" "$work/figures.txt"
echo "Held screens: $shots/*.png; figures and frame logs: $build/bench_figures.txt, $build/bench_logs/"
echo "Replay: $headless_end"
