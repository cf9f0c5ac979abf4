// WebKitGTK for the browser tests: its W3C WebDriver (Debian's webkit2gtk-driver) drives its
// MiniBrowser in a virtual X server, through this small client over fetch. It offers the part of
// puppeteer's page the tests use, so that one test runs in all three engines. Classic WebDriver
// has no script that runs before the page's own: the test server writes those into the page
// (`prelude`), as the first thing in its <head>.
import {spawn} from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import {postMortem, secondsSinceBoot} from './webkit_post_mortem.mjs';

export const kWebKitDriver = '/usr/bin/WebKitWebDriver';
export const kMiniBrowser = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
// The window's frame and toolbar above the page: the window is made this much taller than the
// page is to be.
const kWindowChromeHeight = 38;
const kStartMs = 30000;
// The browser paints the page on the CPU, without accelerated compositing. In a virtual X server
// that compositing runs on Mesa's software GL, and there, under load, the web process crashed
// now and then (a release assertion's trap inside libwebkit2gtk, a segfault in Mesa's swrast on
// the compositor's thread), which ends the driver's session. The page and its canvas are the
// same either way.
const kBrowserEnvironment = {...process.env, WEBKIT_DISABLE_COMPOSITING_MODE: '1'};
// Enough of what the driver and its browser wrote to say why a session ended.
const kDriverLogTail = 2000;
const kSessionLostErrors = ['invalid session id', 'unknown error'];
// The W3C key codes of the keys the tests press.
const kKeys = {Escape: '\uE00C', Tab: '\uE004', Space: ' ', Enter: '\uE007'};
const kElementKey = 'element-6066-11e4-a52e-4f735466cecf';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A port nobody on this machine listens on, for a server of the tests' own.
export function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const {port} = server.address();
      server.close(() => resolve(port));
    });
  });
}

export function webKitInstalled() {
  return fs.existsSync(kWebKitDriver) && fs.existsSync(kMiniBrowser);
}

// A page's script run by the driver: any function of the tests' own, its arguments as JSON, its
// promise awaited, a thrown error passed back as one.
function asyncScript(fn) {
  return `const done = arguments[arguments.length - 1];
    const args = Array.prototype.slice.call(arguments, 0, -1);
    Promise.resolve().then(() => (${fn}).apply(null, args)).then(
      (value) => done({value: value === undefined ? null : value}),
      (error) => done({error: String(error && error.stack || error)}));`;
}

class Element {
  constructor(page, id) {
    this.page = page;
    this.id = id;
  }

  async screenshot({path}) {
    const base64 = await this.page.command('GET', `/element/${this.id}/screenshot`);
    fs.writeFileSync(path, Buffer.from(base64, 'base64'));
  }

  async click() {
    await this.page.command('POST', `/element/${this.id}/click`, {});
  }

  async uploadFile(file) {
    await this.page.command('POST', `/element/${this.id}/value`, {text: file});
  }
}

class Page {
  constructor(session) {
    this.session = session;
    this.mouse = {
      move: (x, y) => this.pointer([{type: 'pointerMove', x: Math.round(x), y: Math.round(y),
                                     origin: 'viewport', duration: 0}]),
      down: ({button = 'left'} = {}) => this.pointer([{type: 'pointerDown', button: buttonOf(button)}]),
      up: ({button = 'left'} = {}) => this.pointer([{type: 'pointerUp', button: buttonOf(button)}]),
    };
    // Fingers as W3C actions of pointer type "touch", an input source a finger.
    let fingersMade = 0;
    this.touchscreen = {
      touchStart: async (x, y) => {
        const finger = 'finger' + fingersMade++;
        const act = (actions) => this.command('POST', '/actions', {actions: [
          {type: 'pointer', id: finger, parameters: {pointerType: 'touch'}, actions}]});
        const to = (x, y) => ({type: 'pointerMove', x: Math.round(x), y: Math.round(y),
                               origin: 'viewport', duration: 0});
        await act([to(x, y), {type: 'pointerDown', button: 0}]);
        return {
          move: (x, y) => act([to(x, y)]),
          end: () => act([{type: 'pointerUp', button: 0}]),
        };
      },
    };
    this.keyboard = {
      down: (key) => this.keys([{type: 'keyDown', value: kKeys[key] || key}]),
      up: (key) => this.keys([{type: 'keyUp', value: kKeys[key] || key}]),
      press: (key) => this.keys([{type: 'keyDown', value: kKeys[key] || key},
                                 {type: 'keyUp', value: kKeys[key] || key}]),
    };
  }

  command(method, path, body) {
    return this.session.command(method, path, body);
  }

  pointer(actions) {
    return this.command('POST', '/actions', {actions: [
      {type: 'pointer', id: 'mouse', parameters: {pointerType: 'mouse'}, actions}]});
  }

  keys(actions) {
    return this.command('POST', '/actions', {actions: [{type: 'key', id: 'keyboard', actions}]});
  }

  async evaluateOnNewDocument(fn, ...args) {
    this.session.prelude.push(`(${fn}).apply(null, ${JSON.stringify(args)});`);
  }

  async goto(url) {
    await this.command('POST', '/url', {url});
  }

  async reload() {
    await this.command('POST', '/refresh', {});
  }

  async title() {
    return this.command('GET', '/title');
  }

  // `fn` is a function or its source.
  async evaluate(fn, ...args) {
    const answer = await this.command('POST', '/execute/async', {script: asyncScript(fn), args});
    if (answer.error) throw new Error('in the page: ' + answer.error);
    return answer.value;
  }

  // As puppeteer's: a page that is loading again meanwhile is asked again once it has loaded.
  async waitForFunction(fn, {timeout = 30000, polling = 50} = {}, ...args) {
    const until = Date.now() + timeout;
    let lastError = null;
    for (;;) {
      try {
        if (await this.evaluate(fn, ...args)) return;
        lastError = null;
      } catch (error) {
        lastError = error;
      }
      if (Date.now() > until) {
        throw new Error(`waiting failed: ${timeout} ms exceeded` +
                        (lastError ? ` (${lastError.message})` : ''));
      }
      await sleep(typeof polling === 'number' ? polling : 50);
    }
  }

  async screenshot({path}) {
    const base64 = await this.command('GET', '/screenshot');
    fs.writeFileSync(path, Buffer.from(base64, 'base64'));
  }

  async $(selector) {
    const found = await this.command('POST', '/element', {using: 'css selector', value: selector});
    return new Element(this, found[kElementKey]);
  }

  async $eval(selector, fn, ...args) {
    return this.evaluate(`(selector, ...rest) => (${fn})(document.querySelector(selector), ...rest)`,
                         selector, ...args);
  }

  async $$eval(selector, fn, ...args) {
    return this.evaluate(
        `(selector, ...rest) => (${fn})(Array.from(document.querySelectorAll(selector)), ...rest)`,
        selector, ...args);
  }

  async click(selector) {
    await (await this.$(selector)).click();
  }

  async focus(selector) {
    await this.$eval(selector, (element) => element.focus());
  }

  // Typed into the field as WebDriver types: the keys sent to the element (WebKitGTK's driver
  // types capitals as small letters).
  async type(selector, text) {
    const element = await this.$(selector);
    await this.command('POST', `/element/${element.id}/value`, {text});
  }

  async waitForSelector(selector, {timeout = 30000} = {}) {
    await this.waitForFunction((s) => document.querySelector(s) !== null, {timeout}, selector);
  }

  async setViewport({width, height}) {
    await this.command('POST', '/window/rect', {width, height: height + kWindowChromeHeight});
  }

  // A device as puppeteer's page.emulate takes it, as far as WebKit's WebDriver can: it sizes the
  // window, and has no way to change a running browser's user agent, pixel density or touch screen.
  async emulate({viewport}) {
    await this.setViewport(viewport);
  }

  // The window is the session's one page: closed, it shows a blank page, and the next page
  // opened in it runs none of this one's scripts before its own.
  async close() {
    this.session.prelude.length = 0;
    await this.goto('about:blank');
    this.closed = true;
  }
}

function buttonOf(name) {
  return {left: 0, middle: 1, right: 2}[name];
}

// A driver and its browser in a virtual X server of their own; `close` ends all three.
export async function launchWebKit({width, height}) {
  const port = await freePort();
  const since = secondsSinceBoot();
  // The driver passes its output on to the browser it starts, and the browser to its own
  // processes: what any of them writes ends up here.
  const driver = spawn('xvfb-run', ['-a', '-s', '-screen 0 1920x1200x24', kWebKitDriver,
                                    `--port=${port}`],
                       {detached: true, stdio: ['ignore', 'pipe', 'pipe'],
                        env: kBrowserEnvironment});
  let driverLog = '';
  const keep = (chunk) => { driverLog += chunk; };
  driver.stdout.on('data', keep);
  driver.stderr.on('data', keep);
  const base = `http://127.0.0.1:${port}`;
  const session = {
    id: null,
    prelude: [],
    async command(method, path, body) {
      const response = await fetch(base + '/session/' + this.id + path, {
        method,
        headers: {'Content-Type': 'application/json'},
        body: body === undefined ? undefined : JSON.stringify(body),
      });
      const answer = await response.json();
      if (answer.value && answer.value.error) {
        // A session gone, or a command the driver could not finish ("Could not parse script
        // result" when the page's process went mid-script), means the browser or one of its
        // processes may have gone: what is left of them, the kernel and their last words tell why.
        const said = kSessionLostErrors.includes(answer.value.error) ? '\n' +
            postMortem({group: driver.pid, since, output: driverLog.slice(-kDriverLogTail)}) : '';
        throw new Error(`WebDriver ${method} ${path}: ${answer.value.error}: ` +
                        `${answer.value.message}${said}`);
      }
      return answer.value;
    },
  };
  const stop = () => {
    try {
      process.kill(-driver.pid, 'SIGTERM');
    } catch {
      // Already gone.
    }
  };
  try {
    const until = Date.now() + kStartMs;
    for (;;) {
      const status = await fetch(base + '/status').then((r) => r.json()).catch(() => null);
      if (status && status.value && status.value.ready) break;
      if (Date.now() > until) throw new Error('WebKitWebDriver did not start: ' + driverLog);
      await sleep(100);
    }
    const created = await fetch(base + '/session', {
      method: 'POST',
      headers: {'Content-Type': 'application/json'},
      body: JSON.stringify({capabilities: {alwaysMatch: {
        'webkitgtk:browserOptions': {binary: kMiniBrowser, args: ['--automation']},
      }}}),
    }).then((r) => r.json());
    if (!created.value || !created.value.sessionId) {
      throw new Error('WebKitWebDriver made no session: ' + JSON.stringify(created.value));
    }
    session.id = created.value.sessionId;
  } catch (error) {
    stop();
    throw error;
  }
  const page = new Page(session);
  await page.setViewport({width, height});
  return {
    session,
    page,
    async close() {
      await fetch(base + '/session/' + session.id, {method: 'DELETE'}).catch(() => {});
      stop();
    },
  };
}
