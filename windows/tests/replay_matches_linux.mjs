// The Windows build plays the same game: whole derbies recorded by the automatic batter are
// replayed by the Linux runner and by the Windows runner under wine, and the two traces must
// agree in every field of every frame (tools/replay/trace_comparison.mjs says how closely: a
// double may differ where MinGW's C library rounds a sine differently from glibc's).
//
// usage: node replay_matches_linux.mjs DERBY_TAPE LINUX_REPLAY WINDOWS_REPLAY_EXE GAME_DIR WORK_DIR

import {recordTape, tapeArgs, traceComparison} from '../../tools/replay/trace_comparison.mjs';

const kOpponents = '0,5';

const [derbyTape, linuxReplay, windowsReplay, gameDir, workDir] = process.argv.slice(2);
if (!workDir) {
  console.error('usage: node replay_matches_linux.mjs DERBY_TAPE LINUX_REPLAY ' +
                'WINDOWS_REPLAY_EXE GAME_DIR WORK_DIR');
  process.exit(2);
}

const frames = recordTape(derbyTape, gameDir, workDir, kOpponents);
const {compare, failures, finish} = traceComparison(
    workDir, {name: 'Linux', command: linuxReplay, args: []},
    {name: 'Windows', command: 'wine', args: [windowsReplay]});
const linux = compare('the tape', tapeArgs(workDir, frames));
if (!linux.summary.startsWith(`${frames} frames`)) {
  failures.push(`the Linux run did not play the whole tape of ${frames} frames`);
}
finish(`${linux.rows.length - 1} frames compared, derbies against opponents ${kOpponents}`);
