// The web edition driven as a learner drives it, in a headless browser:
//   node e2e.mjs PAGE_DIR SCREENSHOT_DIR SPONSOR_HOST [chromium|firefox]
// Chromium through the DevTools protocol, Firefox through WebDriver BiDi.
// The page is served on 127.0.0.1 by a server of this test's own; the keys
// and clicks go through the browser's input (the DevTools protocol), and
// every check waits for what the learner would see.
import { execFileSync } from 'node:child_process';
import { createServer } from 'node:http';
import { appendFileSync, cpSync, mkdtempSync, mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { extname, join, normalize } from 'node:path';
import assert from 'node:assert/strict';
import puppeteer from 'puppeteer-core';

const [pageDir, shots, sponsorHost, engine = 'chromium'] = process.argv.slice(2);
if (!pageDir || !shots || !sponsorHost || !['chromium', 'firefox'].includes(engine)) {
  console.error('usage: node e2e.mjs PAGE_DIR SCREENSHOT_DIR SPONSOR_HOST [chromium|firefox]');
  process.exit(2);
}
mkdirSync(shots, { recursive: true });

// ---- the page, served as a static host serves it
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.jpg': 'image/jpeg', '.png': 'image/png', '.ico': 'image/x-icon',
  '.webmanifest': 'application/manifest+json',
};
const requests = [];
// The folder served: the page as built, or a version of it (below).
let served = pageDir;
const server = createServer((req, res) => {
  const path = normalize(decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname)).replace(/^\/+/, '');
  requests.push(path);
  try {
    const body = readFileSync(join(served, path || 'index.html'));
    res.writeHead(200, { 'Content-Type': types[extname(path || 'index.html')] || 'application/octet-stream' });
    res.end(body);
  } catch {
    res.writeHead(404);
    res.end();
  }
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const origin = `http://127.0.0.1:${server.address().port}`;

// ---- the browser: Debian's Chromium or Firefox ESR, a fresh profile,
// nothing fetched from anywhere but this page's server.
const profile = mkdtempSync(join(tmpdir(), `tablorin-${engine}-`));
let browser;
if (engine === 'chromium') {
  const args = ['--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // root: Chromium's sandbox refuses
  browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, userDataDir: profile, args,
  });
} else {
  browser = await firefox(profile);
}
// Firefox ESR, headless; touch: a touch screen as its only pointer (its
// protocol emulates none).
async function firefox(userDataDir, touch = false) {
  return puppeteer.launch({
    browser: 'firefox', executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr', headless: true, userDataDir,
    // Every address but the loopback's through a proxy that is not there.
    extraPrefsFirefox: {
      'network.proxy.type': 1, 'network.proxy.http': '127.0.0.1', 'network.proxy.http_port': 9,
      'network.proxy.ssl': '127.0.0.1', 'network.proxy.ssl_port': 9, 'network.proxy.no_proxies_on': '127.0.0.1',
      'network.proxy.allow_hijacking_localhost': false,
      ...(touch ? { 'ui.primaryPointerCapabilities': 1, 'ui.allPointerCapabilities': 1 } : {}),
    },
  });
}

let failures = 0;
const errors = [];
async function check(name, body) {
  try {
    await body();
    console.log(`ok - ${name}`);
  } catch (e) {
    failures++;
    console.log(`not ok - ${name}\n  ${String(e.stack || e).split('\n').join('\n  ')}`);
  }
}

async function open(width, height, query = '') {
  const page = await browser.newPage();
  await page.setViewport({ width, height });
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  await page.goto(`${origin}/index.html${query}`);
  await page.waitForSelector('body.started #Edit1');
  return page;
}

// How long a wait for what the learner sees may take before it counts as
// failed: generous, for a machine busy with builds beside the test.
const WAIT = 30000;

// What the learner sees, read from the page.
const text = (page, id) => page.$eval(`#${id}`, (e) => e.textContent);
const shown = (page, id) => page.$eval(`#${id}`, (e) => e.isConnected && getComputedStyle(e).display !== 'none')
  .catch(() => false);
const focused = (page) => page.evaluate(() => document.activeElement && document.activeElement.id);
const value = (page) => page.$eval('#Edit1', (e) => e.value);
const waitText = (page, id, expected) => page.waitForFunction(
  (i, t) => document.getElementById(i) && document.getElementById(i).textContent === t, { timeout: WAIT }, id,
  expected).catch(async () => assert.equal(await text(page, id), expected));
const waitShown = (page, id, visible = true) => page.waitForFunction((i, v) => {
  const e = document.getElementById(i);
  return (!!e && e.isConnected && getComputedStyle(e).display !== 'none') === v;
}, { timeout: WAIT }, id, visible);
async function question(page) {
  return [Number(await text(page, 'Panel1')), Number(await text(page, 'Panel2'))];
}
async function shot(page, name) {
  const file = join(shots, `${name}-${engine}.png`);
  await page.screenshot({ path: file });
  console.log(`screenshot: ${file}`);
}

const page = await open(1366, 768);

await check('the page carries its language, direction and no translation', async () => {
  const html = await page.evaluate(() => ({
    lang: document.documentElement.lang, dir: document.documentElement.dir,
    translate: document.documentElement.getAttribute('translate'), title: document.title,
  }));
  assert.match(html.lang, /^en(-|$)/);
  assert.deepEqual([html.dir, html.translate, html.title], ['ltr', 'no', 'Tablorin']);
  assert.match(await text(page, 'Version'), /^Tablorin \d+\.\d+\.\d+$/);
  assert.equal(await focused(page), 'Edit1');
  const box = await page.$eval('#Edit1', (e) => ({
    size: parseFloat(getComputedStyle(e).fontSize), max: e.maxLength, spell: e.getAttribute('spellcheck'),
    caps: e.getAttribute('autocapitalize'), correct: e.getAttribute('autocorrect'),
  }));
  assert.ok(box.size >= 16, `answer box font ${box.size}px`);
  assert.deepEqual([box.max, box.spell, box.caps, box.correct], [3, 'false', 'off', 'off']);
  assert.equal(await text(page, 'Panel6'), 'Correct answers: 0 out of 0');
  assert.equal(await page.$eval('#RandomTimesTable1', (e) => e.getAttribute('aria-checked')), 'true');
});
await shot(page, 'web-main-1366x768');

await check('a right answer: the verdict in blue, counted behind it, OK focused, Esc never closes it', async () => {
  const [a, b] = await question(page);
  await page.keyboard.type(String(a * b));
  assert.equal(await value(page), String(a * b));
  await page.keyboard.press('Enter');
  await waitShown(page, 'FrmResult');
  assert.equal(await text(page, 'FrmResultText'), 'Correct!!!');
  assert.equal(await page.$eval('#FrmResultText', (e) => getComputedStyle(e).color), 'rgb(0, 0, 255)');
  assert.equal(await focused(page), 'BitBtn1');
  assert.equal(await text(page, 'Panel6'), 'Correct answers: 1 out of 1   [100%]');
  assert.deepEqual(await page.$eval('#ProgressBar1', (e) => [e.getAttribute('aria-valuenow'),
    e.getAttribute('aria-valuemax'), e.firstChild.style.width]), ['1', '1', '100%']);
  // The question stays behind the verdict, and the rest of the page is inert.
  assert.deepEqual(await question(page), [a, b]);
  assert.equal(await page.$eval('#Form1', (e) => e.inert), true);
  await shot(page, 'web-verdict-1366x768');
  for (let i = 0; i < 5; i++) await page.keyboard.press('Escape');
  await page.keyboard.press('Tab');
  await page.keyboard.press('a');
  assert.equal(await shown(page, 'FrmResult'), true);
  assert.equal(await focused(page), 'BitBtn1');
  // Clicks on the page behind it reach nothing, and one on its face leaves
  // the focus on OK.
  await page.click('#Application1');
  await page.click('#FrmResultText');
  assert.equal(await shown(page, 'Application1Menu'), false);
  assert.equal(await focused(page), 'BitBtn1');
  await page.keyboard.press('Enter');
  await waitShown(page, 'FrmResult', false);
  assert.equal(await focused(page), 'Edit1');
  assert.equal(await value(page), '');
  assert.equal(await page.$eval('#Form1', (e) => e.inert), false);
});

await check('a wrong answer: the verdict in red with the right product, closed by Space', async () => {
  const [a, b] = await question(page);
  await page.keyboard.type(String(a * b + 1));
  await page.keyboard.press('Enter');
  await waitShown(page, 'FrmResult');
  assert.equal(await text(page, 'FrmResultText'), `Wrong, ${a} x ${b} is: ${a * b}`);
  assert.equal(await page.$eval('#FrmResultText', (e) => getComputedStyle(e).color), 'rgb(255, 0, 0)');
  assert.equal(await text(page, 'Panel6'), 'Correct answers: 1 out of 2   [50%]');
  assert.equal(await page.$eval('#ProgressBar1', (e) => e.firstChild.style.width), '50%');
  await page.keyboard.press(' ');
  await waitShown(page, 'FrmResult', false);
  assert.equal(await focused(page), 'Edit1');
});

await check('the next questions: the multiplier cycle of 12 never repeats', async () => {
  const seen = new Set();
  for (let i = 0; i < 10; i++) {  // two were asked above
    const [a, b] = await question(page);
    seen.add(b);
    await page.keyboard.type(String(a * b));
    await page.keyboard.press('Enter');
    await waitShown(page, 'FrmResult');
    await page.click('#BitBtn1');
    await waitShown(page, 'FrmResult', false);
  }
  assert.equal(seen.size, 10);
  assert.equal(await text(page, 'Panel6'), 'Correct answers: 11 out of 12   [91%]');
});

await check('the key filter: letters, spaces and signs never reach the box', async () => {
  await page.keyboard.type('a- 7b.');
  assert.equal(await value(page), '7.');
  await page.keyboard.press('Backspace');
  assert.equal(await value(page), '7');
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyH');  // Ctrl+H is backspace
  await page.keyboard.up('Control');
  assert.equal(await value(page), '');
  await page.keyboard.type('١٢٣٤');  // Arabic-Indic digits, the fourth refused by the length
  assert.equal(await value(page), '١٢٣');
  await page.$eval('#Edit1', (e) => { e.select(); });
  await page.keyboard.press('Backspace');
  assert.equal(await value(page), '');
});

await check('bad input: the error box titled Tablorin, nothing counted, the text kept', async () => {
  const before = await question(page);
  await page.keyboard.type('5.');
  await page.keyboard.press('Enter');
  await waitShown(page, 'ErrorBox');
  assert.equal(await page.$eval('#ErrorBox', (e) => e.getAttribute('role')), 'alertdialog');
  assert.equal(await text(page, 'ErrorBoxCaption'), 'Tablorin');
  assert.equal(await text(page, 'ErrorBoxText'), "'5.' is not a valid integer value.");
  assert.equal(await focused(page), 'ErrorBoxOk');
  assert.equal(await text(page, 'Panel6'), 'Correct answers: 11 out of 12   [91%]');
  await shot(page, 'web-error-1366x768');
  await page.keyboard.press('Enter');
  await waitShown(page, 'ErrorBox', false);
  assert.equal(await focused(page), 'Edit1');
  assert.equal(await value(page), '5.');
  assert.deepEqual(await question(page), before);
  await page.keyboard.press('Backspace');
  await page.keyboard.press('Backspace');
});

await check('shortcuts: Ctrl+F5 practises the 5 times table, Ctrl+R toggles random', async () => {
  await page.keyboard.down('Control');
  await page.keyboard.press('F5');
  await page.keyboard.up('Control');
  await waitText(page, 'Panel1', '5');
  assert.equal(await page.$eval('#N5TimesTable1', (e) => e.getAttribute('aria-checked')), 'true');
  assert.equal(await page.$eval('#RandomTimesTable1', (e) => e.getAttribute('aria-checked')), 'false');
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyR');
  await page.keyboard.up('Control');
  await page.waitForFunction(() => document.getElementById('RandomTimesTable1').getAttribute('aria-checked') === 'true');
  // Again: the marked item's mark is cleared, and no practice item is marked.
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyR');
  await page.keyboard.up('Control');
  await page.waitForFunction(() => document.querySelectorAll('[role=menuitemradio][aria-checked=true]').length === 0);
  assert.equal(await focused(page), 'Edit1');
});

await check('the menus by mouse: Application, Reset scores', async () => {
  await page.click('#Application1');
  await waitShown(page, 'Application1Menu');
  assert.equal(await page.$eval('#Application1', (e) => e.getAttribute('aria-expanded')), 'true');
  await shot(page, 'web-menu-1366x768');
  await page.click('#Resetscores1');
  await waitText(page, 'Panel6', 'Correct answers: 0 out of 0');
  assert.equal(await shown(page, 'Application1Menu'), false);
  assert.equal(await page.$eval('#RandomTimesTable1', (e) => e.getAttribute('aria-checked')), 'true');
  assert.equal(await focused(page), 'Edit1');
});

await check('the menus by keyboard: F10, arrows, Enter, Esc, Alt with an access key', async () => {
  await page.keyboard.press('F10');
  assert.equal(await focused(page), 'Application1');
  await page.keyboard.press('ArrowRight');
  assert.equal(await focused(page), 'PracticeaSpecificTable1');
  await page.keyboard.press('ArrowDown');
  assert.equal(await focused(page), 'N1TimeTable1');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('ArrowDown');
  assert.equal(await focused(page), 'N3TimesTable1');
  await page.keyboard.press('Enter');
  await waitText(page, 'Panel1', '3');
  assert.equal(await focused(page), 'Edit1');
  assert.equal(await shown(page, 'PracticeaSpecificTable1Menu'), false);
  await page.keyboard.down('Alt');
  await page.keyboard.press('KeyA');
  await page.keyboard.up('Alt');
  await waitShown(page, 'Application1Menu');
  await page.keyboard.press('Escape');
  assert.equal(await shown(page, 'Application1Menu'), false);
  assert.equal(await focused(page), 'Application1');
  await page.keyboard.press('Escape');
  assert.equal(await focused(page), 'Edit1');
  await page.keyboard.press('KeyR');  // in the answer box again: refused there, no menu
  assert.equal(await value(page), '');
});

await check('the reference panel: Shift+F7, translucent, beside a usable page, hidden by Esc', async () => {
  await page.keyboard.down('Shift');
  await page.keyboard.press('F7');
  await page.keyboard.up('Shift');
  await waitShown(page, 'Form3');
  assert.equal(await text(page, 'p11'), '7');
  assert.equal(await text(page, 'p112'), '7');
  assert.equal(await text(page, 'p312'), '84');
  assert.equal(await text(page, 'Form3Caption'), 'Reference Table');
  const opacity = Number(await page.$eval('#Form3', (e) => getComputedStyle(e).opacity));
  assert.ok(Math.abs(opacity - 200 / 255) < 0.001, `opacity ${opacity}`);
  assert.equal(await page.$eval('#Form3', (e) => e.contains(document.activeElement)), true);
  await shot(page, 'web-reference-1366x768');
  // The main window's shortcuts work from it; another table changes it in place.
  await page.keyboard.down('Shift');
  await page.keyboard.press('F3');
  await page.keyboard.up('Shift');
  await waitText(page, 'p312', '36');
  // Not modal: the answer box takes a click and typing beside it.
  await page.click('#Edit1');
  await page.keyboard.type('4');
  assert.equal(await value(page), '4');
  await page.keyboard.press('Backspace');
  await page.focus('#Form3');
  await page.keyboard.press('Escape');
  await waitShown(page, 'Form3', false);
  assert.equal(await focused(page), 'Edit1');
});

// The address a tab went to: Firefox shows its error page (the sponsor is not
// reached from here) with the address as its parameter.
const address = (t) => (t.url().startsWith('about:neterror') ? new URL(t.url()).searchParams.get('u') : t.url());

await check('the sponsor label opens the sponsor link in a new tab, with no opener', async () => {
  const opened = browser.waitForTarget((t) => address(t).startsWith(`http://${sponsorHost}`), { timeout: WAIT });
  await page.click('#Label1');
  const target = await opened;
  assert.equal(address(target).replace(/\/$/, ''), `http://${sponsorHost}`);
  const tab = await target.page();
  assert.deepEqual(await tab.evaluate(() => [window.opener, document.referrer]), [null, '']);
  await tab.close();
  assert.equal(await focused(page), 'Edit1');
});

await check('no request left the page but for its own files', async () => {
  assert.deepEqual([...new Set(requests)].sort(),
    ['favicon.ico', 'icon-192.png', 'icon-512.png', 'icon-maskable-192.png', 'icon-maskable-512.png', 'index.html',
      'loader.js', 'manifest.webmanifest', 'sponsor.jpg', 'sw.js', 'tablorin.css', 'tablorin.js', 'tablorin.wasm']);
  assert.deepEqual(errors, []);
});

await check('it writes nothing: no cookie, no local or session storage, no database after a round', async () => {
  const kept = await page.evaluate(async () => ({
    cookie: document.cookie, local: localStorage.length, session: sessionStorage.length,
    databases: (await indexedDB.databases()).length,
  }));
  assert.deepEqual(kept, { cookie: '', local: 0, session: 0, databases: 0 });
});

await check('the page\'s policy refuses a script from elsewhere and one written into it', async () => {
  const refused = await page.evaluate(() => new Promise((resolve) => {
    const seen = [];
    document.addEventListener('securitypolicyviolation', (e) => {
      seen.push(e.effectiveDirective || e.violatedDirective);
      if (seen.length === 2) resolve(seen.sort());
    });
    const outside = document.createElement('script');
    outside.src = 'http://scripts.example/evil.js';
    document.head.appendChild(outside);
    const inline = document.createElement('script');
    inline.textContent = 'window.injected = true;';
    document.head.appendChild(inline);  // runs here, where it is allowed
    if (window.injected) resolve(['the written script ran']);
  }));
  assert.deepEqual(refused.map((d) => d.replace(/-elem$/, '')), ['script-src', 'script-src']);
  assert.equal(await page.evaluate(() => window.injected), undefined);
});

// A phone in portrait: the whole window in view, nothing to scroll sideways.
const phone = await open(360, 740);
await check('a phone: the window fits the width, nothing scrolls sideways', async () => {
  const sizes = await phone.evaluate(() => ({
    scroll: document.documentElement.scrollWidth, width: document.documentElement.clientWidth,
    right: document.getElementById('Image1').getBoundingClientRect().right,
  }));
  assert.ok(sizes.scroll <= sizes.width, `scroll width ${sizes.scroll} over ${sizes.width}`);
  assert.ok(sizes.right <= sizes.width, `picture ends at ${sizes.right}`);
  await shot(phone, 'web-main-360x740');
  const [a, b] = await question(phone);
  await phone.keyboard.type(String(a * b));
  await phone.keyboard.press('Enter');
  await waitShown(phone, 'FrmResult');
  const box = await phone.$eval('#FrmResult', (e) => e.getBoundingClientRect().right);
  assert.ok(box <= sizes.width, `verdict ends at ${box}`);
  await shot(phone, 'web-verdict-360x740');
  await phone.keyboard.press('Enter');
  await waitShown(phone, 'FrmResult', false);
  await phone.keyboard.down('Shift');
  await phone.keyboard.press('F9');
  await phone.keyboard.up('Shift');
  await waitShown(phone, 'Form3');
  await shot(phone, 'web-reference-360x740');
});

// Egypt's Arabic: the page mirrored, its numbers and the typed answer in
// the Arabic-Indic digits of its schools, the verdict's OK at the left.
const arabic = await open(1366, 768, '?language=ar_EG');
await check('Arabic (Egypt): mirrored, its digits shown and typed', async () => {
  const html = await arabic.evaluate(() => [document.documentElement.lang, document.documentElement.dir]);
  assert.deepEqual(html, ['ar-EG', 'rtl']);
  const digits = '٠١٢٣٤٥٦٧٨٩';
  const read = (t) => Number([...t].map((c) => digits.indexOf(c)).join(''));
  const write = (n) => [...String(n)].map((c) => digits[Number(c)]).join('');
  const [left, right] = [await text(arabic, 'Panel1'), await text(arabic, 'Panel2')];
  assert.match(left + right, /^[٠-٩]+$/);
  // The picture, at the design's right, stands at the left.
  const picture = await arabic.$eval('#Image1', (e) => e.getBoundingClientRect().left);
  const score = await arabic.$eval('#Panel6', (e) => e.getBoundingClientRect().left);
  assert.ok(picture < score, `picture at ${picture}, score line at ${score}`);
  await shot(arabic, 'web-main-ar_EG-1366x768');
  await arabic.keyboard.type(write(read(left) * read(right)));
  await arabic.keyboard.press('Enter');
  await waitShown(arabic, 'FrmResult');
  assert.equal(await arabic.$eval('#FrmResultText', (e) => getComputedStyle(e).color), 'rgb(0, 0, 255)');
  const [dialog, ok, verdict] = await arabic.evaluate(() => ['FrmResult', 'BitBtn1', 'FrmResultText']
    .map((id) => document.getElementById(id).getBoundingClientRect().toJSON()));
  for (const [name, r] of [['OK', ok], ['the verdict', verdict]])
    assert.ok(r.left >= dialog.left && r.right <= dialog.right && r.bottom <= dialog.bottom, `${name} inside the dialog`);
  assert.ok(ok.right < verdict.left + verdict.width / 2, 'OK at the left');
  assert.equal(await focused(arabic), 'BitBtn1');
  await shot(arabic, 'web-verdict-ar_EG-1366x768');
  await arabic.keyboard.press('Enter');
  await waitShown(arabic, 'FrmResult', false);
  // One right of one, in its digits.
  assert.match(await text(arabic, 'Panel6'), /١[^٠-٩]+١[^٠-٩]+١٠٠/);
});

// A tablet: the number pad, tapped; the system's keyboard kept down until
// the switch asks for it.
await check('a tablet: the number pad by touch, through the key filter, and its switch', async () => {
  const touchProfile = engine === 'firefox' ? mkdtempSync(join(tmpdir(), 'tablorin-firefox-touch-')) : null;
  const touchBrowser = touchProfile ? await firefox(touchProfile, true) : browser;
  const tablet = await touchBrowser.newPage();
  await tablet.setViewport({ width: 768, height: 1024, hasTouch: true, isMobile: engine === 'chromium' });
  tablet.on('pageerror', (e) => errors.push(String(e)));
  await tablet.goto(`${origin}/index.html`);
  await tablet.waitForSelector('body.started #Edit1');
  await tablet.waitForSelector('#NumberPad.shown');
  assert.equal(await tablet.$eval('#Edit1', (e) => e.getAttribute('inputmode')), 'none');
  const sizes = await tablet.$$eval('.pad-key', (keys) => keys.map((k) => Math.min(k.offsetWidth, k.offsetHeight)));
  assert.ok(sizes.length === 12 && sizes.every((s) => s >= 48), `keys ${sizes}`);
  const [a, b] = await question(tablet);
  const product = String(a * b);
  for (const d of product + '9') await (await tablet.$(`#Pad${d}`)).tap();
  assert.equal(await value(tablet), (product + '9').slice(0, 3));
  if (product.length < 3) {
    await (await tablet.$('#PadBackspace')).tap();
    assert.equal(await value(tablet), product);
  } else {
    assert.equal(await value(tablet), product);
  }
  assert.equal(await focused(tablet), 'Edit1');
  await (await tablet.$('#PadEnter')).tap();
  await waitShown(tablet, 'FrmResult');
  assert.equal(await text(tablet, 'FrmResultText'), 'Correct!!!');
  await shot(tablet, 'web-pad-verdict-768x1024');
  await (await tablet.$('#BitBtn1')).tap();
  await waitShown(tablet, 'FrmResult', false);
  assert.equal(await value(tablet), '');
  await (await tablet.$('#PadSwitch')).tap();
  assert.equal(await tablet.$eval('#Edit1', (e) => e.hasAttribute('inputmode')), false);
  assert.equal(await tablet.$eval('.pad-keys', (e) => getComputedStyle(e).display), 'none');
  assert.equal(await text(tablet, 'PadSwitch'), '123');
  assert.equal(await text(tablet, 'PadBackspace'), '\u232B');
  await (await tablet.$('#PadSwitch')).tap();
  assert.equal(await tablet.$eval('#Edit1', (e) => e.getAttribute('inputmode')), 'none');
  assert.equal(await text(tablet, 'PadSwitch'), '\u2328');
  await shot(tablet, 'web-pad-768x1024');
  await tablet.close();
  if (touchProfile) {
    await touchBrowser.close();
    rmSync(touchProfile, { recursive: true, force: true });
  }
});

// Nothing grows: the page's listeners and elements after many verdicts
// (closed by each of their ways) and error boxes are what they were after
// the first few. Chromium's DevTools protocol counts the listeners.
async function oneRound(p, i) {
  const [a, b] = await question(p);
  await p.keyboard.type(String(a * b + (i % 2)));
  await p.keyboard.press('Enter');
  await waitShown(p, 'FrmResult');
  if (i % 3 === 0) await p.keyboard.press('Enter');
  else if (i % 3 === 1) await p.click('#FrmResult .close-box');
  else await p.click('#BitBtn1');
  await waitShown(p, 'FrmResult', false);
  await p.keyboard.type('5.');
  await p.keyboard.press('Enter');
  await waitShown(p, 'ErrorBox');
  if (i % 2) await p.keyboard.press('Enter');
  else await p.click('#ErrorBox .close-box');
  await waitShown(p, 'ErrorBox', false);
  await p.keyboard.press('Backspace');
  await p.keyboard.press('Backspace');
}
async function counts(p) {
  const client = await p.createCDPSession();
  let listeners = 0;
  for (const expression of ['window', 'document', 'document.body']) {
    const { result } = await client.send('Runtime.evaluate', { expression });
    listeners += (await client.send('DOMDebugger.getEventListeners', { objectId: result.objectId, depth: -1 }))
      .listeners.length;
  }
  await client.detach();
  return { listeners, elements: await p.evaluate(() => document.getElementsByTagName('*').length) };
}
if (engine === 'chromium') {
  await check('installable: the manifest read whole, its icons, no installability error', async () => {
    const client = await page.createCDPSession();
    const manifest = await client.send('Page.getAppManifest');
    assert.deepEqual(manifest.errors, []);
    const parsed = JSON.parse(manifest.data);
    assert.deepEqual(parsed.icons.map((i) => `${i.sizes} ${i.purpose}`),
      ['192x192 any', '512x512 any', '192x192 maskable', '512x512 maskable']);
    const { installabilityErrors } = await client.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    await client.detach();
  });
  await check('nothing grows over 40 verdicts and 40 error boxes', async () => {
    const soak = await open(1366, 768);
    for (let i = 0; i < 10; i++) await oneRound(soak, i);
    const before = await counts(soak);
    for (let i = 10; i < 40; i++) await oneRound(soak, i);
    assert.deepEqual(await counts(soak), before);
    await soak.close();
  });
}

// A branded copy: the page's folder with its module branded by the project's
// own tool (BRAND_TOOL), which wabt's validator (WASM_VALIDATE) still takes for
// a module. Its sponsor label opens the branded link, from the module fetched
// over the network and from the one its worker kept; the plain copy's opens
// the default link (above).
await check('a branded copy opens the branded link, served and from its worker', async () => {
  const [tool, validate] = [process.env.BRAND_TOOL, process.env.WASM_VALIDATE];
  assert.ok(tool && validate, 'BRAND_TOOL and WASM_VALIDATE name the branding tool and the validator');
  const code = 'SCHOOL-42';
  const dir = mkdtempSync(join(tmpdir(), 'tablorin-branded-'));
  const context = await browser.createBrowserContext();
  try {
    cpSync(pageDir, dir, { recursive: true });
    const module = join(dir, 'tablorin.wasm');
    execFileSync(tool, ['--output', module, join(pageDir, 'tablorin.wasm'), code]);
    execFileSync(validate, [module]);
    served = dir;
    const p = await context.newPage();
    const failed = [];
    p.on('pageerror', (e) => failed.push(String(e)));
    p.on('console', (m) => { if (m.type() === 'error') failed.push(m.text()); });
    await p.goto(`${origin}/index.html`);
    await p.waitForSelector('body.started #Edit1');
    const opens = async () => {
      const opened = browser.waitForTarget((t) => address(t).startsWith(`http://${sponsorHost}`), { timeout: WAIT });
      await p.click('#Label1');
      const target = await opened;
      const link = address(target);
      await (await target.page()).close();
      return link;
    };
    assert.equal(await opens(), `http://${sponsorHost}/cgi-bin/a.cgi?a=${code}`);
    // The worker kept the branded module: a reload takes it from there.
    await p.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: WAIT });
    const asked = requests.length;
    await p.reload();
    await p.waitForSelector('body.started #Edit1');
    assert.ok(!requests.slice(asked).includes('tablorin.wasm'), 'the module came from the worker');
    assert.equal(await opens(), `http://${sponsorHost}/cgi-bin/a.cgi?a=${code}`);
    assert.deepEqual(failed, []);
  } finally {
    served = pageDir;
    await context.close();
    rmSync(dir, { recursive: true, force: true });
  }
});

// Updates: version A served and visited, then B published. A visit shows A
// whole or B whole, never a mix: B from the first visit after every tab that
// showed A has closed. Each version marks its page and its style sheet.
await check('an update: A whole while a tab shows it, then B whole, never a mix', async () => {
  const versions = mkdtempSync(join(tmpdir(), 'tablorin-versions-'));
  const make = (name) => {
    const dir = join(versions, name);
    cpSync(pageDir, dir, { recursive: true });
    const html = join(dir, 'index.html');
    writeFileSync(html, readFileSync(html, 'utf8').replace('<title>', `<meta name="version" content="${name}">\n<title>`));
    appendFileSync(join(dir, 'tablorin.css'), `:root { --version: "${name}"; }\n`);
    const worker = join(dir, 'sw.js');
    writeFileSync(worker, readFileSync(worker, 'utf8').replace(/const VERSION = '([^']*)'/, `const VERSION = '$1-${name}'`));
    return dir;
  };
  const [a, b] = [make('A'), make('B')];
  const context = await browser.createBrowserContext();
  const shows = async (p) => p.evaluate(() => [document.querySelector('meta[name=version]').content,
    getComputedStyle(document.documentElement).getPropertyValue('--version').trim()]);
  const visit = async () => {
    const p = await context.newPage();
    await p.goto(`${origin}/index.html`);
    await p.waitForSelector('body.started #Edit1');
    return p;
  };
  try {
    served = a;
    let tab = await visit();
    await tab.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: WAIT });
    assert.deepEqual(await shows(tab), ['A', '"A"']);
    served = b;
    // A tab shows A: a reload there, and a second tab, still show A whole,
    // while the browser fetches B's worker, which fetches B whole.
    await tab.reload();
    await tab.waitForSelector('body.started #Edit1');
    assert.deepEqual(await shows(tab), ['A', '"A"']);
    await tab.waitForFunction(() => navigator.serviceWorker.getRegistration().then((r) => !!(r && r.waiting)),
      { timeout: WAIT, polling: 200 });
    const second = await visit();
    assert.deepEqual(await shows(second), ['A', '"A"']);
    await second.close();
    await tab.close();
    // No tab shows A: the next visit shows B whole.
    tab = await visit();
    assert.deepEqual(await shows(tab), ['B', '"B"']);
    await tab.close();
  } finally {
    served = pageDir;
    await context.close();
    rmSync(versions, { recursive: true, force: true });
  }
});

// Offline: the worker keeps the page's files after a first visit; with the
// server stopped, a reload starts Tablorin at the address it had
// (?language=uk) and a question is answered.
await check('offline: with the server stopped, a reload starts Tablorin and a question is answered', async () => {
  const visit = await open(1366, 768, '?language=uk');
  await visit.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: WAIT });
  await new Promise((resolve) => {
    server.close(resolve);
    server.closeAllConnections();
  });
  const asked = requests.length;
  await visit.reload();
  await visit.waitForSelector('body.started #Edit1');
  assert.equal(requests.length, asked, 'nothing reached the server');
  assert.equal(await visit.evaluate(() => document.documentElement.lang), 'uk');
  const [a, b] = await question(visit);
  await visit.keyboard.type(String(a * b));
  await visit.keyboard.press('Enter');
  await waitShown(visit, 'FrmResult');
  assert.equal(await visit.$eval('#FrmResultText', (e) => getComputedStyle(e).color), 'rgb(0, 0, 255)');
  await shot(visit, 'web-offline-uk-1366x768');
});

await browser.close();
server.close();
rmSync(profile, { recursive: true, force: true });
console.log(failures ? `${failures} check(s) failed` : 'every check passed');
process.exit(failures ? 1 : 0);
