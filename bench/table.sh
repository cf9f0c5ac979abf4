#!/usr/bin/env bash
# Prints the benchmark table from the figures measure.sh gathered, each beside its floor and
# its target, with the notes of the run (BENCH_NOTES) under it.
# Usage: table.sh FIGURES_FILE
set -euo pipefail

awk '
function get(line, key,    n, parts, i, kv) {
    n = split(line, parts, " ")
    for (i = 1; i <= n; i++) {
        split(parts[i], kv, "=")
        if (kv[1] == key && kv[2] != "") return kv[2]
    }
    return "n/a"
}
function num(x) { return x ~ /^-?[0-9]+(\.[0-9]+)?$/ }
function ratio(a, b) { return num(a) && num(b) && b + 0 != 0 ? sprintf("%.2f", a / b) : "n/a" }
function verdict(ok) { return ok == "" ? "n/a" : (ok ? "ok" : "MISSED") }
function header(title) { printf "\n%s\n", title }
function row(name, game, floor, r, target, ok) {
    printf "  %-38s %-24s %-24s %-6s %-22s %s\n", name, game, floor, r, target, ok
}
# A phase of a start as the table names it; the first frame of the floor matches the title frame.
function phase_label(name) {
    if (name == "main") return "linking, up to main"
    if (name == "sdl") return "SDL'"'"'s start, the window"
    if (name == "fonts") return "fonts: fontconfig, the default font"
    if (name == "audio") return "audio device"
    if (name == "assets") return "pictures looked at, sounds read"
    if (name == "progress") return "progress and the game'"'"'s fonts"
    if (name == "tables") return "tables"
    if (name == "frame_state_0") return "boot frame presented"
    if (name == "pictures") return "pictures for the first frame"
    if (name == "first") return "title frame drawn and presented"
    if (name ~ /^work:/) return "on a thread: " phase_label(substr(name, 6))
    return name
}
function phase_key(who, name) {
    return (who == "floor" && name == "frame_state_0") || (who == "game" && name == "frame_state_1") ? "first" : name
}
function startup(    g, f, r, i, k, load, lb, la, quiet) {
    header("Start-up: exec to the first presented title frame (the floor'"'"'s first frame), " get(line["startup game summary"], "runs") " runs")
    load = line["startup load"]
    lb = get(load, "before"); la = get(load, "after"); quiet = get(load, "quiet_below")
    printf "  load average %s before, %s after: %s\n", lb, la,
        num(lb) && num(la) && lb < quiet + 0 && la < quiet + 0 ? "a quiet machine" : \
        "NOT COMPARABLE with a quiet machine (load " quiet " or more); compare the ratios"
    g = get(line["startup game summary"], "median_ms"); f = get(line["startup floor summary"], "median_ms")
    r = ratio(g, f)
    row("median (ms)", g, f, r, "<= 1.6 x floor", verdict(num(r) ? r <= 1.6 : ""))
    row("min..max (ms)", get(line["startup game summary"], "min_ms") ".." get(line["startup game summary"], "max_ms"),
        get(line["startup floor summary"], "min_ms") ".." get(line["startup floor summary"], "max_ms"), "", "", "")
    g = get(line["startup game summary"], "cpu_median_ms"); f = get(line["startup floor summary"], "cpu_median_ms")
    row("processor time until then (ms)", g, f, ratio(g, f), "", "")
    g = get(line["startup game summary"], "libraries"); f = get(line["startup floor summary"], "libraries")
    row("shared libraries mapped by then", g, f, ratio(g, f), "", "")
    if ("startup wine" in line) {
        g = get(line["startup wine"], "game_ms"); f = get(line["startup wine"], "floor_ms")
        row("Windows game under wine, median (ms)", g, f, ratio(g, f), "", "")
    }
    printf "  %-38s %-24s %-24s %-6s\n", "phases (ms / ms CPU / M instructions)", "Game", "Floor", "Ratio"
    printf "  (instructions from one run under callgrind, every thread'"'"'s; a thread'"'"'s work is timed from its own start)\n"
    for (i = 1; i <= game_phases; i++) {
        k = game_phase[i]
        if (phase_shown["game", k] == "after") continue
        row("  " phase_label(k), phase_cell("game", k), phase_cell("floor", k),
            ratio(phase_wall["game", k], phase_wall["floor", k]), "", "")
    }
    for (i = 1; i <= game_phases; i++) {
        k = game_phase[i]
        if (phase_shown["game", k] != "after") continue
        row("  after it: " phase_label(k), phase_cell("game", k), "", "", "", "")
    }
    printf "  the first frame intervals after it (ms, the median of the runs):\n"
    printf "    game  %s\n    floor %s\n", get(line["startup game intervals"], "ms"), get(line["startup floor intervals"], "ms")
    printf "  the longest of the runs:\n"
    printf "    game  %s\n    floor %s\n", get(line["startup game intervals_max"], "ms"), get(line["startup floor intervals_max"], "ms")
    g = get(line["startup game catch_up"], "frames"); f = get(line["startup floor catch_up"], "frames")
    # The paced floor too presents its second frame early in every run, on the deadline the late
    # first frame left it: that is the pacer keeping its time line, not a burst to catch up.
    row("frames run back to back (< 8.3 ms)", g, f, "", "<= floor", verdict(num(g) && num(f) ? g <= f : ""))
}
function phase_cell(who, k) {
    if (!((who, k) in phase_wall)) return ""
    return phase_wall[who, k] " / " phase_cpu[who, k] " / " (((who, k) in phase_ins) ? sprintf("%.1f", phase_ins[who, k] / 1e6) : "n/a")
}
function pacing(what, line, fline,    cmin, cmax, p99, mx, fp99, r, cyc_ok, int_ok) {
    header("Frame pacing, " what " (" get(line, "frames") " frames after the first second)")
    cmin = get(line, "cycle_min_ms"); cmax = get(line, "cycle_max_ms")
    cyc_ok = num(cmin) && num(cmax) ? (cmin >= 998 && cmax <= 1002) : ""
    row("60-frame cycle, min..max (ms)", cmin ".." cmax,
        get(fline, "cycle_min_ms") ".." get(fline, "cycle_max_ms"), "", "1000 +- 2", verdict(cyc_ok))
    p99 = get(line, "p99_ms"); mx = get(line, "max_ms"); fp99 = get(fline, "p99_ms")
    int_ok = num(p99) && num(mx) ? (p99 <= 17.5 && mx <= 20) : ""
    row("interval p50/p99/p99.9/max (ms)",
        get(line, "p50_ms") "/" p99 "/" get(line, "p999_ms") "/" mx,
        get(fline, "p50_ms") "/" fp99 "/" get(fline, "p999_ms") "/" get(fline, "max_ms"),
        ratio(p99, fp99), "p99<=17.5, max<=20", verdict(int_ok))
    r = ratio(p99, fp99)
    row("interval p99, game / floor", "", "", r, "<= 1.05", verdict(num(r) ? r <= 1.05 : ""))
    row("lateness p50/p99/max (ms)",
        get(line, "late_p50_ms") "/" get(line, "late_p99_ms") "/" get(line, "late_max_ms"),
        get(fline, "late_p50_ms") "/" get(fline, "late_p99_ms") "/" get(fline, "late_max_ms"),
        ratio(get(line, "late_p99_ms"), get(fline, "late_p99_ms")), "(present - deadline)", "")
}
function web(    v, k, t, g, i, s, l, c, m, r, p, f) {
    v = line["web visit serve"]
    if (v == "") return
    header("Web game: headless Chromium, the site served from this machine, " get(v, "visits") " visits each")
    row("site raw / gzip / brotli (MB)", sprintf("%.2f / %.2f / %.2f", get(v, "raw") / 1048576,
        get(v, "gzip") / 1048576, get(v, "br") / 1048576), "", "", "", "")
    split("visit serve|visit plain|return serve|return plain|phone plain", kinds, "|")
    split("first visit, serve.mjs|first visit, plain server|return visit, serve.mjs|return visit, plain server|phone, first, plain server", names, "|")
    split("2097152 2097152 102400 102400 2097152", byte_targets, " ")
    split("1000 1000 500 500 3000", ms_targets, " ")
    for (k = 1; k <= 5; k++) {
        v = line["web " kinds[k]]
        if (v == "") continue
        t = get(v, "transferred")
        row(names[k] " (kB, " get(v, "encoding") ")", num(t) ? sprintf("%.0f", t / 1024) : "n/a", "", "",
            "<= " byte_targets[k] / 1024, verdict(num(t) ? t <= byte_targets[k] : ""))
        g = get(v, "title_median_ms")
        row("  to first title frame (ms, load " get(v, "load") ")",
            g " (" get(v, "title_min_ms") ".." get(v, "title_max_ms") ")", "", "",
            "<= " ms_targets[k] " (median)", verdict(num(g) ? g <= ms_targets[k] : ""))
    }
    printf "  (plain server: python3 -m http.server; phone: CPU throttled 4x, 10 Mbit/s, 40 ms)\n"
    m = line["web memory derby"]
    if (m != "") {
        row("wasm memory peak / growth after 2:00 (KB)", get(m, "wasm_peak_kb") " / " get(m, "wasm_growth_kb"),
            "", "", "growth <= 1024", verdict(num(get(m, "wasm_growth_kb")) ? get(m, "wasm_growth_kb") <= 1024 : ""))
        row("decoded pictures peak / growth (KB)", get(m, "picture_peak_kb") " / " get(m, "picture_growth_kb"),
            "", "", "growth <= 1024", verdict(num(get(m, "picture_growth_kb")) ? get(m, "picture_growth_kb") <= 1024 : ""))
        row("script heap peak / growth (KB)", get(m, "script_peak_kb") " / " get(m, "script_growth_kb"),
            "", "", "", "")
        row("renderer memory peak / growth (KB)", get(m, "rss_peak_kb") " / " get(m, "rss_growth_kb"),
            "", "", "", "")
        printf "  (%s minutes of derbies, %s of them, load %s; the renderer, a process of Chromium, holds the\n", get(m, "minutes"), get(m, "derbies"), get(m, "load")
        printf "   pictures, the script heap and the memory of the browser itself)\n"
    }
    for (i = 1; i <= web_screens; i++) {
        s = web_order[i]; l = line["web screen " s]
        # The floor is not a screen of the game: it stands beside the painted derby below.
        if (s == "painted_floor") continue
        c = get(l, "mean_ms")
        row(s " (ms a frame, mean/p99/max)", c "/" get(l, "p99_ms") "/" get(l, "max_ms"), "", "",
            "<= 4 (mean)", verdict(num(c) ? c <= 4 : ""))
    }
    printf "  (script and wasm of the game'"'"'s frame function, canvas calls included; derbies swing at every pitch)\n"
    l = line["web screen painted_derby"]
    if (l != "") {
        r = get(l, "worst_over_median")
        f = get(line["web screen painted_floor"], "worst_over_median")
        row("painted derby: worst / median frame", r, f, ratio(r, f), "<= floor", verdict(num(r) && num(f) ? r <= f + 0 : ""))
        printf "  (floor: as many frames of a page doing the same work each frame, at the derby'"'"'s median, in the\n"
        printf "   same browser and run: within it, the game adds nothing to the worst frame the browser has anyway)\n"
    }
    lighthouse()
    p = line["web phone_app"]
    if (p != "") {
        header("Web game on an emulated phone held sideways: CPU throttled 4x, 10 Mbit/s, 40 ms")
        g = get(p, "first_title_ms")
        row("first visit, to the first title frame (ms)", g, "", "", "<= 3000", verdict(num(g) ? g <= 3000 : ""))
        g = get(p, "return_title_ms")
        row("return visit, from the offline copy (ms)", g, "", "", "<= 1000", verdict(num(g) ? g <= 1000 : ""))
        g = get(p, "title_p99_ms")
        row("title, a frame with its painting, p99 (ms)", g, "", "", "<= 8", verdict(num(g) ? g <= 8 : ""))
        g = get(p, "pitch_view_p99_ms")
        row("pitch view, a frame with painting, p99 (ms)", g, "", "", "<= 8", verdict(num(g) ? g <= 8 : ""))
    }
}
$1 == "startup" && $3 == "phase" {
    k = phase_key($2, $4)
    if ($2 == "game") game_phase[++game_phases] = k
    phase_wall[$2, k] = get($0, "wall_ms"); phase_cpu[$2, k] = get($0, "cpu_ms")
    phase_shown[$2, k] = get($0, "shown")
    next
}
$1 == "instructions" {
    # Work on a thread, and an installed game run without callgrind, have no count: n/a, not 0.
    if (num(get($0, "instructions"))) phase_ins[$2, phase_key($2, $3)] = get($0, "instructions")
    next
}
$1 == "startup" && ($2 == "load" || $2 == "wine") { line[$1 " " $2] = $0; next }
$1 == "startup" { line[$1 " " $2 " " $3] = $0; next }
{
    key = $1 " " $2
    line[key] = $0
    if ($1 == "screen") screen_order[++screens] = $2
    if ($1 == "web" && $2 == "screen") web_order[++web_screens] = $3
    if ($1 == "web") line[$1 " " $2 " " $3] = $0
}
# The medians of three Lighthouse runs in each form, beside the targets.
function lighthouse(    k, forms, form, l, c, cats, n, want, v, g) {
    if (line["web lighthouse mobile"] == "" && line["web lighthouse desktop"] == "") return
    header("Lighthouse: the site from python3 -m http.server, median of " get(line["web lighthouse mobile"], "runs") " runs in each form")
    split("mobile desktop", forms, " ")
    for (k = 1; k <= 2; k++) {
        form = forms[k]; l = line["web lighthouse " form]
        if (l == "") continue
        want = form == "mobile" ? 90 : 95
        v = get(l, "performance")
        row(form " performance (load " get(l, "load") ")", v " (" get(l, "performance_runs") ")", "", "",
            ">= " want, verdict(num(v) ? v >= want : ""))
        n = split("accessibility best_practices seo", cats, " ")
        for (c = 1; c <= n; c++) {
            v = get(l, cats[c])
            row("  " cats[c], v, "", "", "100", verdict(num(v) ? v == 100 : ""))
        }
        g = get(l, "tbt_ms")
        row("  total blocking time (ms)", g, "", "", form == "mobile" ? "<= 200" : "",
            form == "mobile" ? verdict(num(g) ? g <= 200 : "") : "")
        g = get(l, "cls")
        row("  cumulative layout shift", g, "", "", "< 0.05", verdict(num(g) ? g < 0.05 : ""))
        row("  first / largest contentful paint (ms)", get(l, "fcp_ms") " / " get(l, "lcp_ms"), "", "", "", "")
        row("  speed index / interactive (ms)", get(l, "si_ms") " / " get(l, "tti_ms"), "", "", "", "")
        row("  main thread / script (ms)", get(l, "main_thread_ms") " / " get(l, "script_ms"), "", "", "", "")
    }
    printf "  (mobile: Lighthouse'"'"'s phone, 4x CPU, 1.6 Mbit/s, 150 ms, simulated; reports in bench_logs/lighthouse/)\n"
}
# What recording a derby costs a frame, against a whole headless frame of it, and its file.
function recording(    r, c, b) {
    r = line["recording derby"]
    if (r == "") return
    header("Recording a derby: a 10-ball derby of " get(r, "frames") " frames, load average " get(r, "load"))
    # A hundredth of the 1.5 ms a held screen may cost a frame: below what the screens'"'"' figures
    # can tell apart.
    c = get(r, "record_us")
    row("recording work a frame (us)", c, "", "", "<= 15 (1% of 1.5 ms)", verdict(num(c) ? c <= 15 : ""))
    row("whole headless frame of it (us)", get(r, "frame_us"), "", "", "(no drawing)", "")
    row("recording share of that frame (%)", get(r, "share_pct"), "", "", "", "")
    b = get(r, "replay_bytes")
    row("replay file (bytes)", b, "", "", "<= 16384", verdict(num(b) ? b <= 16384 : ""))
}
END {
    printf "%-40s %-24s %-24s %-6s %-22s %s\n", "Figure", "Game", "Floor", "Ratio", "Target", "Verdict"
    if ("recording derby" in line && !("pace title" in line)) {
        recording()
        exit
    }
    if (!("pace title" in line)) {
        if ("web visit serve" in line) web(); else startup()
        exit
    }
    pacing("title", line["pace title"], line["pace floor"])
    pacing("derby played by a script", line["pace derby"], line["pace floor"])

    fl = line["screen floor"]
    header("CPU of one frame, each screen held in the real window, frames back to back")
    for (i = 1; i <= screens; i++) {
        s = screen_order[i]; if (s == "floor") continue
        c = get(line["screen " s], "cost"); f = get(fl, "cost")
        row(s " (ms of process CPU)", c, f, ratio(c, f), "<= 1.5", verdict(num(c) ? c <= 1.5 : ""))
    }
    for (i = 1; i <= screens; i++) {
        s = screen_order[i]; if (s == "floor") continue
        c = get(line["screen " s], "instructions"); f = get(fl, "instructions")
        row(s " (million instructions)", c, f, ratio(c, f), "<= 13", verdict(num(c) ? c <= 13 : ""))
    }
    for (i = 1; i <= screens; i++) {
        s = screen_order[i]; if (s == "floor") continue
        c = get(line["screen " s], "glyphs")
        row(s " (texts rendered, 659 frames)", c, "", "", "0", verdict(num(c) ? c == 0 : ""))
    }

    header("Process CPU at 60 fps (% of one core)")
    fp = get(line["pace floor"], "cpu_pct")
    c = get(line["pace title"], "cpu_pct")
    row("title, the game", c, fp, ratio(c, fp), "<= 10", verdict(num(c) ? c <= 10 : ""))
    c = get(line["cpu derby"], "cpu_pct")
    row("derby, the game", c, fp, ratio(c, fp), "<= 10", verdict(num(c) ? c <= 10 : ""))
    for (i = 1; i <= screens; i++) {
        s = screen_order[i]; if (s == "floor") continue
        c = get(line["screen " s], "paced")
        row(s " held", c, fp, ratio(c, fp), "<= 10", verdict(num(c) ? c <= 10 : ""))
    }

    startup()

    header("Memory")
    g = get(line["memory game"], "peak_kb"); f = get(line["memory floor"], "peak_kb")
    gm = num(g) ? sprintf("%.1f", g / 1024) : "n/a"; fm = num(f) ? sprintf("%.1f", f / 1024) : "n/a"
    row("peak resident, derby run (MB)", gm, fm, ratio(g, f), "<= 64", verdict(num(g) ? g <= 64 * 1024 : ""))
    g = get(line["warm-up game"], "growth_kb"); f = get(line["warm-up floor"], "growth_kb")
    row("warm-up growth, 0:01 to 2:00 (KB)", g, f, "", "(caches filling)", "")
    g = get(line["memory game"], "growth_kb")
    row("growth after it, 2:00 to 12:00 (KB)", g, "", "", "<= 1024", verdict(num(g) ? g <= 1024 : ""))
    g = get(line["memory game"], "rss_max_kb"); s = get(line["memory game"], "rss_start_kb")
    row("  highest above its 2:00 level (KB)", num(g) && num(s) ? g - s : "n/a", "", "", "", "")
    printf "  (minutes of derby play; the floor over the same span of its own run; peaks of the whole\n"
    printf "   runs, boot included)\n"

    header("Headless game: build/replay, drawing recorded, 1,000,000 frames")
    c = get(line["headless run"], "cpu_fps"); w = get(line["headless run"], "wall_fps")
    row("frames per second of processor time", c, "", "", ">= 200000", verdict(num(c) ? c >= 200000 : ""))
    row("frames per second of wall time", w, "", "", "", "")

    recording()
    web()
}
' "$1"

if [ -n "${BENCH_NOTES:-}" ]; then
    echo
    echo "Notes of this run:"
    while IFS= read -r line; do echo "  $line"; done <<<"$BENCH_NOTES"
fi
