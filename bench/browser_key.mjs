// How long the browser build takes from a key to the canvas updated, in
// headless Chromium: the page is served on 127.0.0.1, tuning mode is
// entered as a user does (Ins, then 2 for s/lambda), and then Right and
// Left alternately step the line length. Each step is timed inside the
// page, from the keydown event dispatched on the canvas to the program
// parked at its next key wait: the key handled, the console updated, the
// changed bands converted to RGBA, scaled and put on the canvas on the
// screen. The page does all of that before the program parks again, with
// no animation frame in between. Should the browser still hold some of
// that drawing back, each step ends with a one-pixel read of the canvas,
// which makes it happen inside the timed span.
//
//   node browser_key.mjs --site DIR [--steps N]
//
// Prints the median as seconds=S (and the spread on a second line).
// Run with tests/web as the working directory or not: playwright-core is
// found through the shared harness there. Exit status 77 when the site,
// Chromium or playwright-core is missing.
import fs from "node:fs";
import path from "node:path";
import { findChromium, launchChromium, serveSite, settle, siteUrl, option, skip } from "../tests/web/site_harness.mjs";

const siteDir = option("--site");
const steps = Number(option("--steps", "1000"));
if (!siteDir || !(steps >= 2)) {
  console.error("usage: node browser_key.mjs --site DIR [--steps N]");
  process.exit(2);
}
if (!fs.existsSync(path.join(siteDir, "mirqa.js"))) skip(`no web build in ${siteDir} (tools/build-web makes one)`);
const chromium = await findChromium();
if (chromium.missing) skip(chromium.missing);

const server = await serveSite(siteDir, { isolated: true });
const browser = await launchChromium(chromium);
try {
  const page = await browser.newPage();
  const errors = [];
  page.on("pageerror", error => errors.push(String(error)));
  await page.goto(siteUrl(server));
  await page.waitForFunction(() => window.mirqa?.firstFrameAt() !== null, null, { timeout: 10000 });
  await settle(page);
  await page.focus("#screen");
  for (const key of ["Insert", "2"]) await page.keyboard.press(key);
  await settle(page);

  const result = await page.evaluate(async steps => {
    // Without isolation the page's clock ticks in 0.1 ms, too coarse here.
    if (!window.crossOriginIsolated) return { failure: "the page is not cross-origin isolated" };
    const canvas = document.getElementById("screen");
    const visible = canvas.getContext("2d");
    // The events are made before the clock runs: the key's way starts at
    // its dispatch.
    const events = ["ArrowLeft", "ArrowRight"].map(code => new KeyboardEvent("keydown", { code, key: code, bubbles: true,
                                                                                          cancelable: true }));
    const shown = () => visible.getImageData(0, 0, canvas.width, canvas.height).data;

    // Once, untimed: a step really changes the canvas on the screen.
    const before = shown();
    canvas.dispatchEvent(events[1]);
    await window.mirqa.whenIdle();
    const after = shown();
    let changed = 0;
    for (let i = 0; i < before.length; i += 4) {
      if (before[i] !== after[i] || before[i + 1] !== after[i + 1] || before[i + 2] !== after[i + 2]) ++changed;
    }
    const rows = window.mirqa.lastRows();
    if (changed === 0) return { failure: "an arrow step left the canvas on the screen as it was" };

    const times = [];
    for (let step = 0; step < steps; ++step) {
      const started = performance.now();
      canvas.dispatchEvent(events[step % 2]);
      await window.mirqa.whenIdle();
      visible.getImageData(0, 0, 1, 1);
      times.push(performance.now() - started);
    }
    return { times, changed, rows };
  }, steps);
  if (result.failure) throw new Error(result.failure);
  if (errors.length) throw new Error(`the page failed: ${errors.join("; ")}`);

  const sorted = result.times.map(ms => ms / 1000).sort((a, b) => a - b);
  const quantile = q => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  console.log(`seconds=${quantile(0.5)}`);
  console.log(`steps=${sorted.length} p10=${quantile(0.1)} p90=${quantile(0.9)} max=${sorted.at(-1)} ` +
              `pixels_changed=${result.changed} rows=${result.rows[0]}..${result.rows[1]}`);
} finally {
  await browser.close();
  server.close();
}
