// The Windows build plays the same game: whole derbies recorded by the automatic batter are
// replayed by the Linux runner and by the Windows runner under wine, and the two traces must
// agree in every field of every frame. Integers must be equal; a double may differ by 1e-12 of
// its size at most, where MinGW's C library rounds a sine differently from glibc's.
//
// usage: node replay_matches_linux.mjs DERBY_TAPE LINUX_REPLAY WINDOWS_REPLAY_EXE GAME_DIR WORK_DIR

import {execFileSync} from 'node:child_process';
import {cpSync, mkdirSync, readFileSync, rmSync} from 'node:fs';
import {join} from 'node:path';

const kOpponents = '0,5';
const kRelativeTolerance = 1e-12;
const kDoubleColumns = new Set(['ball_x', 'ball_y', 'ball_z', 'ball_vx', 'ball_vy', 'ball_vz',
  'bat_angle', 'aim_x', 'aim_y', 'pitch_aim_x', 'plate_x', 'hit_z']);

const [derbyTape, linuxReplay, windowsReplay, gameDir, workDir] = process.argv.slice(2);
if (!workDir) {
  console.error('usage: node replay_matches_linux.mjs DERBY_TAPE LINUX_REPLAY ' +
                'WINDOWS_REPLAY_EXE GAME_DIR WORK_DIR');
  process.exit(2);
}

function run(command, args) {
  console.log(`$ ${command} ${args.join(' ')}`);
  const output = execFileSync(command, args, {encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe']});
  console.log(output.trim());
  return output;
}

// One runner on a fresh copy of the starting files: the game writes its save as it plays.
function replay(command, args, name, frames) {
  const game = join(workDir, `${name}_game`);
  cpSync(join(workDir, 'tape', 'game'), game, {recursive: true});
  const trace = join(workDir, `${name}.csv`);
  const summary = run(command, [...args, '--game', game, '--frames', String(frames),
    '--input', join(workDir, 'tape', 'input.txt'), '--random', join(workDir, 'tape', 'random.txt'),
    '--trace', trace]);
  return {summary: summary.replaceAll('\r', '').trim(),
    rows: readFileSync(trace, 'utf8').replaceAll('\r', '').trimEnd().split('\n')};
}

rmSync(workDir, {recursive: true, force: true});
mkdirSync(workDir, {recursive: true});
run(derbyTape, ['--game', gameDir, '--out', join(workDir, 'tape'), '--opponents', kOpponents]);
const frames = Number(readFileSync(join(workDir, 'tape', 'frames.txt'), 'utf8'));
const linux = replay(linuxReplay, [], 'linux', frames);
const windows = replay('wine', [windowsReplay], 'windows', frames);

const failures = [];
if (linux.summary !== windows.summary) {
  failures.push(`the runs ended differently: Linux "${linux.summary}", Windows "${windows.summary}"`);
}
if (!linux.summary.startsWith(`${frames} frames`)) {
  failures.push(`the Linux run did not play the whole tape of ${frames} frames`);
}
const header = linux.rows[0].split(',');
if (windows.rows[0] !== linux.rows[0]) {
  failures.push('the trace headers differ');
}
if (windows.rows.length !== linux.rows.length) {
  failures.push(`Linux wrote ${linux.rows.length} rows, Windows ${windows.rows.length}`);
}
const doubleDifferences = new Map();
for (let row = 1; row < Math.min(linux.rows.length, windows.rows.length) && failures.length < 20;
     ++row) {
  const a = linux.rows[row].split(',');
  const b = windows.rows[row].split(',');
  for (let column = 0; column < header.length; ++column) {
    if (a[column] === b[column]) {
      continue;
    }
    const name = header[column];
    const x = Number(a[column]);
    const y = Number(b[column]);
    const relative = Math.abs(x - y) / Math.max(Math.abs(x), Math.abs(y));
    if (!kDoubleColumns.has(name) || !(relative <= kRelativeTolerance)) {
      failures.push(`frame ${row - 1}, ${name}: Linux ${a[column]}, Windows ${b[column]}`);
      continue;
    }
    const seen = doubleDifferences.get(name) || {count: 0, largest: 0};
    doubleDifferences.set(name, {count: seen.count + 1, largest: Math.max(seen.largest, relative)});
  }
}

console.log(`${linux.rows.length - 1} frames compared, derbies against opponents ${kOpponents}`);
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
