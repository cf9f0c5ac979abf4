// The web's own auditor on the built site, for ./bench/run: Lighthouse (pinned in
// web/package-lock.json) in Debian's Chromium against the site served by python3's plain server,
// in both of its forms, a phone (its CPU slowed 4 times on a 1.6 Mbit/s link 150 ms away,
// simulated) and a desktop, several runs of each. Prints one line per form ("web lighthouse
// mobile ...", "web lighthouse desktop ...") with the median of each category's score and of each
// metric, as measure.sh gathers them; each run's report is left in REPORT_DIR when one is named.
//
// usage: node bench/lighthouse.mjs SITE_DIR [RUNS] [REPORT_DIR]
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {kChromium} from '../web/tests/browser.mjs';
import {median, plainServer} from './page_timing.mjs';

// The page's npm packages (web/package.json) live beside the page, not beside the bench.
const kModules = new URL('../web/node_modules/', import.meta.url);
const {default: lighthouse} = await import(new URL('lighthouse/core/index.js', kModules));
const {default: desktopConfig} =
    await import(new URL('lighthouse/core/config/desktop-config.js', kModules));
const chromeLauncher = await import(new URL('chrome-launcher/dist/index.js', kModules));

const kRuns = 3;
const kCategories = ['performance', 'accessibility', 'best-practices', 'seo'];
// The metrics behind the performance score, as the report names them and as the bench prints
// them (milliseconds, the layout shift alone a bare number).
const kMetrics = {
  'first-contentful-paint': 'fcp_ms',
  'largest-contentful-paint': 'lcp_ms',
  'total-blocking-time': 'tbt_ms',
  'cumulative-layout-shift': 'cls',
  'speed-index': 'si_ms',
  'interactive': 'tti_ms',
  'mainthread-work-breakdown': 'main_thread_ms',
  'bootup-time': 'script_ms',
};
// Chromium as Lighthouse's own launcher starts it (which already leaves out background
// networking, component updates, sync and the like), and nothing but this machine: no QUIC, no
// pings; the sandbox is left out only where Chromium refuses to start without it (as root).
const kFlags = [
  '--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--disable-domain-reliability', '--no-pings',
  ...(process.getuid?.() === 0 ? ['--no-sandbox'] : []),
];

const kForms = {
  mobile: undefined,
  desktop: desktopConfig,
};

// One audit of `url` in a fresh Chromium of its own (no cache, no storage, no other page).
async function audit(url, config) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'bangarotta-lighthouse-'));
  const chrome = await chromeLauncher.launch({chromePath: kChromium, chromeFlags: kFlags,
                                              userDataDir: profile, logLevel: 'error'});
  try {
    const flags = {port: chrome.port, output: 'json', logLevel: 'error', onlyCategories: kCategories};
    const result = await lighthouse(url, flags, config);
    if (!result || result.lhr.runtimeError) {
      throw new Error(`lighthouse: ${result ? result.lhr.runtimeError.message : 'no result'}`);
    }
    return result;
  } finally {
    chrome.kill();
    fs.rmSync(profile, {recursive: true, force: true});
  }
}

function figures(lhrs) {
  const parts = [];
  for (const category of kCategories) {
    const scores = lhrs.map((lhr) => Math.round(lhr.categories[category].score * 100));
    parts.push(`${category.replace('-', '_')}=${median(scores)}`);
  }
  parts.push(`performance_runs=${lhrs.map((lhr) => Math.round(lhr.categories.performance.score * 100)).join(',')}`);
  for (const [audit, name] of Object.entries(kMetrics)) {
    const values = lhrs.map((lhr) => lhr.audits[audit].numericValue);
    parts.push(`${name}=${name === 'cls' ? median(values).toFixed(3) : median(values).toFixed(0)}`);
  }
  return parts.join(' ');
}

export async function measureLighthouse(site, {runs = kRuns, reports = null} = {}) {
  const server = await plainServer(site);
  const lines = [];
  try {
    for (const [form, config] of Object.entries(kForms)) {
      const lhrs = [];
      for (let run = 0; run < runs; ++run) {
        const result = await audit(server.url + 'index.html', config);
        lhrs.push(result.lhr);
        if (reports) {
          fs.mkdirSync(reports, {recursive: true});
          fs.writeFileSync(path.join(reports, `${form}-${run + 1}.json`), result.report);
        }
      }
      const line = `web lighthouse ${form} ${figures(lhrs)} runs=${runs} load=${os.loadavg()[0].toFixed(2)}`;
      console.log(line);
      console.error('bench: ' + line);
      lines.push(line);
    }
  } finally {
    server.close();
  }
  return lines;
}

if (process.argv[1] && path.resolve(process.argv[1]) === new URL(import.meta.url).pathname) {
  const [site, runs, reports] = process.argv.slice(2);
  if (!site || !fs.existsSync(path.join(site, 'index.html'))) {
    console.error('usage: node bench/lighthouse.mjs SITE_DIR [RUNS] [REPORT_DIR]');
    process.exit(2);
  }
  await measureLighthouse(site, {runs: runs ? Number(runs) : kRuns, reports: reports || null});
}
