// The web build plays the same game: whole derbies recorded by the automatic batter against
// several opponents are replayed by the native runner and by the web build's runner under node,
// and the two traces must agree in every field of every frame. Integers must be equal; a double
// may differ by 1e-12 of its size at most, where the two C libraries round a sine differently.
// The same holds for the tape's input played on seeds instead of its random values (the game's
// own generator), and for every replay file the game kept of those derbies.
//
// usage: node replay_matches_native.mjs DERBY_TAPE NATIVE_REPLAY WEB_REPLAY_JS GAME_DIR WORK_DIR

import {execFileSync} from 'node:child_process';
import {cpSync, existsSync, mkdirSync, readdirSync, readFileSync, rmSync} from 'node:fs';
import {join} from 'node:path';

const kOpponents = '0,2,5,9';
const kRelativeTolerance = 1e-12;
const kSeeds = [1, 77, 4000000000];
const kDoubleColumns = new Set(['ball_x', 'ball_y', 'ball_z', 'ball_vx', 'ball_vy', 'ball_vz',
  'bat_angle', 'aim_x', 'aim_y', 'pitch_aim_x', 'plate_x', 'hit_z']);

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

function run(command, args) {
  console.log(`$ ${command} ${args.join(' ')}`);
  const output = execFileSync(command, args, {encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe']});
  console.log(output.trim());
  return output;
}

// One runner on a fresh copy of the starting files: the game writes its save as it plays.
function replay(command, args, name, runArgs) {
  const game = join(workDir, `${name}_game`);
  rmSync(game, {recursive: true, force: true});
  cpSync(join(workDir, 'tape', 'game'), game, {recursive: true});
  const trace = join(workDir, `${name}.csv`);
  const summary = run(command, [...args, '--game', game, ...runArgs, '--trace', trace]);
  return {summary: summary.trim(), rows: readFileSync(trace, 'utf8').trimEnd().split('\n')};
}

function tapeArgs(frames, random) {
  return ['--frames', String(frames), '--input', join(workDir, 'tape', 'input.txt'), ...random];
}

rmSync(workDir, {recursive: true, force: true});
mkdirSync(workDir, {recursive: true});
run(derbyTape, ['--game', gameDir, '--out', join(workDir, 'tape'), '--opponents', kOpponents]);
const frames = Number(readFileSync(join(workDir, 'tape', 'frames.txt'), 'utf8'));
const failures = [];
const doubleDifferences = new Map();
let mostHomeRuns = 0;

// Both runners on the same arguments: the same summary and the same trace, frame by frame.
function compare(label, runArgs) {
  const native = replay(nativeReplay, [], 'native', runArgs);
  const web = replay(process.execPath, [webReplay], 'web', runArgs);
  if (native.summary !== web.summary) {
    failures.push(`${label}: the runs ended differently: native "${native.summary}", ` +
                  `web "${web.summary}"`);
  }
  const header = native.rows[0].split(',');
  if (web.rows[0] !== native.rows[0]) {
    failures.push(`${label}: the trace headers differ`);
  }
  if (web.rows.length !== native.rows.length) {
    failures.push(`${label}: native wrote ${native.rows.length} rows, web ${web.rows.length}`);
  }
  const homeRuns = header.indexOf('home_runs');
  for (let row = 1; row < Math.min(native.rows.length, web.rows.length) && failures.length < 20;
       ++row) {
    const a = native.rows[row].split(',');
    const b = web.rows[row].split(',');
    mostHomeRuns = Math.max(mostHomeRuns, Number(a[homeRuns]));
    for (let column = 0; column < header.length; ++column) {
      if (a[column] === b[column]) {
        continue;
      }
      const name = header[column];
      const x = Number(a[column]);
      const y = Number(b[column]);
      const relative = Math.abs(x - y) / Math.max(Math.abs(x), Math.abs(y));
      if (!kDoubleColumns.has(name) || !(relative <= kRelativeTolerance)) {
        failures.push(`${label}, frame ${row - 1}, ${name}: native ${a[column]}, web ${b[column]}`);
        continue;
      }
      const seen = doubleDifferences.get(name) || {count: 0, largest: 0};
      doubleDifferences.set(name,
                            {count: seen.count + 1, largest: Math.max(seen.largest, relative)});
    }
  }
  return native;
}

const tape = compare('the tape', tapeArgs(frames, ['--random', join(workDir, 'tape', 'random.txt')]));
if (!tape.summary.startsWith(`${frames} frames`)) {
  failures.push(`the native run did not play the whole tape of ${frames} frames`);
}
for (const seed of kSeeds) {
  compare(`seed ${seed}`, tapeArgs(frames, ['--seed', String(seed)]));
}
const kept = readdirSync(join(workDir, 'tape', 'replays')).filter((name) => name.endsWith('.replay'));
if (kept.length < kOpponents.split(',').length) {
  failures.push(`the game kept ${kept.length} replays of the tape's derbies`);
}
for (const name of kept) {
  compare(name, ['--replay', join(workDir, 'tape', 'replays', name)]);
}
// A tape without a home run would leave the flight of the batted ball untested.
if (mostHomeRuns === 0) {
  failures.push('the derbies hit no home run: the tape does not exercise the batted ball');
}

console.log(`${tape.rows.length - 1} frames of the tape compared, derbies against opponents ` +
            `${kOpponents}; the same on seeds ${kSeeds.join(', ')} and in ${kept.length} replays`);
for (const [name, {count, largest}] of doubleDifferences) {
  console.log(`${name}: ${count} frames differ, by at most ${largest.toExponential(2)} relative`);
}
if (doubleDifferences.size === 0) {
  console.log('every field of every frame is equal');
}
if (failures.length > 0) {
  console.error(failures.join('\n'));
  process.exit(1);
}
