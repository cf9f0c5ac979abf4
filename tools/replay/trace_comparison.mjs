// What the cross-build checks share: the automatic batter's derbies recorded as a tape, each
// build's replay runner played on a fresh copy of the tape's files, and the two traces compared
// in every field of every frame. Integers must be equal; a double may differ by 1e-12 of its
// size at most, where two C libraries round a sine differently.
import {execFileSync} from 'node:child_process';
import {cpSync, mkdirSync, readFileSync, rmSync} from 'node:fs';
import {join} from 'node:path';

const kRelativeTolerance = 1e-12;
const kDoubleColumns = new Set(['ball_x', 'ball_y', 'ball_z', 'ball_vx', 'ball_vy', 'ball_vz',
  'bat_angle', 'aim_x', 'aim_y', 'pitch_aim_x', 'plate_x', 'hit_z']);
const kMostFailuresSaid = 20;

export function run(command, args) {
  console.log(`$ ${command} ${args.join(' ')}`);
  const output = execFileSync(command, args, {encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe']});
  console.log(output.trim());
  return output;
}

// Records the derbies against `opponents` ("0,5") into WORK_DIR/tape, afresh; answers its frames.
export function recordTape(derbyTape, gameDir, workDir, opponents) {
  rmSync(workDir, {recursive: true, force: true});
  mkdirSync(workDir, {recursive: true});
  run(derbyTape, ['--game', gameDir, '--out', join(workDir, 'tape'), '--opponents', opponents]);
  return Number(readFileSync(join(workDir, 'tape', 'frames.txt'), 'utf8'));
}

// The tape's input with its random values, or with `random` in their place (['--seed', N]).
export function tapeArgs(workDir, frames, random = ['--random', join(workDir, 'tape', 'random.txt')]) {
  return ['--frames', String(frames), '--input', join(workDir, 'tape', 'input.txt'), ...random];
}

// Two builds' runners, each {name, command, args}, compared run by run; failures and the
// doubles that differed within the tolerance are gathered for `finish`.
export function traceComparison(workDir, first, second) {
  const failures = [];
  const doubleDifferences = new Map();
  let mostHomeRuns = 0;

  // One runner on a fresh copy of the starting files: the game writes its save as it plays.
  const replay = (runner, runArgs) => {
    const game = join(workDir, `${runner.name}_game`);
    rmSync(game, {recursive: true, force: true});
    cpSync(join(workDir, 'tape', 'game'), game, {recursive: true});
    const trace = join(workDir, `${runner.name}.csv`);
    const summary = run(runner.command, [...runner.args, '--game', game, ...runArgs, '--trace', trace]);
    return {summary: summary.replaceAll('\r', '').trim(),
            rows: readFileSync(trace, 'utf8').replaceAll('\r', '').trimEnd().split('\n')};
  };

  // Both runners on the same arguments: the same summary and the same trace, frame by frame.
  // Answers the first runner's run.
  const compare = (label, runArgs) => {
    const a = replay(first, runArgs);
    const b = replay(second, runArgs);
    if (a.summary !== b.summary) {
      failures.push(`${label}: the runs ended differently: ${first.name} "${a.summary}", ` +
                    `${second.name} "${b.summary}"`);
    }
    const header = a.rows[0].split(',');
    if (b.rows[0] !== a.rows[0]) failures.push(`${label}: the trace headers differ`);
    if (b.rows.length !== a.rows.length) {
      failures.push(`${label}: ${first.name} wrote ${a.rows.length} rows, ${second.name} ${b.rows.length}`);
    }
    const homeRuns = header.indexOf('home_runs');
    for (let row = 1; row < Math.min(a.rows.length, b.rows.length) &&
         failures.length < kMostFailuresSaid; ++row) {
      const x = a.rows[row].split(',');
      const y = b.rows[row].split(',');
      mostHomeRuns = Math.max(mostHomeRuns, Number(x[homeRuns]));
      for (let column = 0; column < header.length; ++column) {
        if (x[column] === y[column]) continue;
        const name = header[column];
        const relative = Math.abs(Number(x[column]) - Number(y[column])) /
                         Math.max(Math.abs(Number(x[column])), Math.abs(Number(y[column])));
        if (!kDoubleColumns.has(name) || !(relative <= kRelativeTolerance)) {
          failures.push(`${label}, frame ${row - 1}, ${name}: ${first.name} ${x[column]}, ` +
                        `${second.name} ${y[column]}`);
          continue;
        }
        const seen = doubleDifferences.get(name) || {count: 0, largest: 0};
        doubleDifferences.set(name, {count: seen.count + 1, largest: Math.max(seen.largest, relative)});
      }
    }
    return a;
  };

  // Says what was compared and how the doubles differed; ends the process failed if anything
  // did not match.
  const finish = (compared) => {
    // A tape without a home run would leave the flight of the batted ball untested.
    if (mostHomeRuns === 0) {
      failures.push('the derbies hit no home run: the tape does not exercise the batted ball');
    }
    console.log(compared);
    for (const [name, {count, largest}] of doubleDifferences) {
      console.log(`${name}: ${count} frames differ, by at most ${largest.toExponential(2)} relative`);
    }
    if (doubleDifferences.size === 0) console.log('every field of every frame is equal');
    if (failures.length > 0) {
      console.error(failures.join('\n'));
      process.exit(1);
    }
  };

  return {compare, failures, finish};
}
