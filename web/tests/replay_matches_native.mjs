// The web build plays the same game: whole derbies recorded by the automatic batter against
// several opponents are replayed by the native runner and by the web build's runner under node,
// and the two traces must agree in every field of every frame (tools/replay/trace_comparison.mjs
// says how closely). The same holds for the tape's input played on seeds instead of its random
// values (the game's own generator), and for every replay file the game kept of those derbies.
//
// usage: node replay_matches_native.mjs DERBY_TAPE NATIVE_REPLAY WEB_REPLAY_JS GAME_DIR WORK_DIR

import {existsSync, readdirSync} from 'node:fs';
import {join} from 'node:path';
import {recordTape, tapeArgs, traceComparison} from '../../tools/replay/trace_comparison.mjs';

const kOpponents = '0,2,5,9';
const kSeeds = [1, 77, 4000000000];

const [derbyTape, nativeReplay, webReplay, gameDir, workDir] = process.argv.slice(2);
if (!workDir) {
  console.error('usage: node replay_matches_native.mjs DERBY_TAPE NATIVE_REPLAY WEB_REPLAY_JS ' +
                'GAME_DIR WORK_DIR');
  process.exit(2);
}
// CTest's SKIP_RETURN_CODE: the native suite runs without the web build.
if (!existsSync(webReplay)) {
  console.log(`skipped: ${webReplay} is not built; ./web/build makes it`);
  process.exit(77);
}

const frames = recordTape(derbyTape, gameDir, workDir, kOpponents);
const {compare, failures, finish} = traceComparison(
    workDir, {name: 'native', command: nativeReplay, args: []},
    {name: 'web', command: process.execPath, args: [webReplay]});

const tape = compare('the tape', tapeArgs(workDir, frames));
if (!tape.summary.startsWith(`${frames} frames`)) {
  failures.push(`the native run did not play the whole tape of ${frames} frames`);
}
for (const seed of kSeeds) {
  compare(`seed ${seed}`, tapeArgs(workDir, frames, ['--seed', String(seed)]));
}
const kept = readdirSync(join(workDir, 'tape', 'replays')).filter((name) => name.endsWith('.replay'));
if (kept.length < kOpponents.split(',').length) {
  failures.push(`the game kept ${kept.length} replays of the tape's derbies`);
}
for (const name of kept) {
  compare(name, ['--replay', join(workDir, 'tape', 'replays', name)]);
}
finish(`${tape.rows.length - 1} frames of the tape compared, derbies against opponents ` +
       `${kOpponents}; the same on seeds ${kSeeds.join(', ')} and in ${kept.length} replays`);
