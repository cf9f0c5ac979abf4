// What is left to say why a WebKit session ended under a test: which of the browser's processes
// still run, and what the kernel logged of processes that crashed or were killed meanwhile. A web
// process that crashes takes the driver's session with it, and WebKit's own log goes to the
// system journal, which a test machine seldom has.
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';

// The kernel's lines on a process it stopped: a crash (segfault, trap) or the OOM killer.
const kKernelStops = /segfault|traps:|general protection|Out of memory|Killed process/;
const kKernelLinesKept = 6;

// Seconds since the machine started, the clock of the kernel's log.
export function secondsSinceBoot() {
  return Number(fs.readFileSync('/proc/uptime', 'utf8').split(' ')[0]);
}

// "name pid" of each process of process group `group` still running. /proc/PID/stat gives the
// name in parentheses, then the state, the parent and the group.
function runningInGroup(group) {
  const running = [];
  for (const pid of fs.readdirSync('/proc').filter((name) => /^\d+$/.test(name))) {
    let stat;
    try {
      stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
    } catch {
      continue;
    }
    const nameEnd = stat.lastIndexOf(')');
    const [, , processGroup] = stat.slice(nameEnd + 2).split(' ');
    if (Number(processGroup) !== group) continue;
    running.push(`${stat.slice(stat.indexOf('(') + 1, nameEnd)} ${pid}`);
  }
  return running;
}

// The kernel's lines on stopped processes since `since` (seconds since boot), on this whole
// machine; null where the kernel's log cannot be read.
function kernelStops(since) {
  const dmesg = spawnSync('dmesg', [], {encoding: 'utf8'});
  if (dmesg.status !== 0) return null;
  return dmesg.stdout.split('\n').filter((line) => {
    const time = /^\[\s*(\d+\.\d+)\]/.exec(line);
    return time && Number(time[1]) >= since && kKernelStops.test(line);
  }).slice(-kKernelLinesKept);
}

// One paragraph for a failure's message: the browser's processes of `group` still running, the
// kernel's lines since `since`, and the tail of what the driver and the browser wrote.
export function postMortem({group, since, output}) {
  const stops = kernelStops(since);
  const kernel = stops === null ? 'unreadable here' : stops.length ? stops.join('\n  ') : 'nothing';
  return `still running of the session's processes: ${runningInGroup(group).join(', ') || 'none'}` +
         `\nthe kernel on crashed or killed processes since the session began: ${kernel}` +
         `\nthe driver and its browser last wrote: ${output || '(nothing)'}`;
}
