// How long the designer view takes to re-render after an input changes, in
// headless Chromium at 390 x 844 (three device pixels to the CSS pixel)
// with the CPU throttled four times, as on a slow phone: the load's
// resistance is changed in its field, and each change is timed inside the
// page from the input event to the chart, the solution list and the plot
// re-rendered and laid out (the engine's design, its moving parts set into
// the chart and the plot, the list updated, style and layout forced by
// reading a box).
//
//   node designer_render.mjs --site DIR [--steps N]
//
// Prints the median as seconds=S (and the spread on a second line). Exit
// status 77 when the site, Chromium or playwright-core is missing.
import fs from "node:fs";
import path from "node:path";
import { findChromium, launchChromium, serveSite, siteUrl, option, skip } from "../tests/web/site_harness.mjs";

const siteDir = option("--site");
const steps = Number(option("--steps", "200"));
if (!siteDir || !(steps >= 2)) {
  console.error("usage: node designer_render.mjs --site DIR [--steps N]");
  process.exit(2);
}
if (!fs.existsSync(path.join(siteDir, "designer-engine.js"))) skip(`no designer in ${siteDir} (tools/build-web makes one)`);
const chromium = await findChromium();
if (chromium.missing) skip(chromium.missing);

const server = await serveSite(siteDir, { isolated: true });
const browser = await launchChromium(chromium);
try {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3,
                                             isMobile: true, hasTouch: true });
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", error => errors.push(String(error)));
  await page.goto(siteUrl(server) + "designer.html");
  await page.waitForSelector("html[data-ready]", { timeout: 10000 });
  const session = await context.newCDPSession(page);
  await session.send("Emulation.setCPUThrottlingRate", { rate: 4 });

  const result = await page.evaluate(async steps => {
    if (!window.crossOriginIsolated) return { failure: "the page is not cross-origin isolated" };
    const field = document.getElementById("r");
    const form = document.getElementById("form");
    const times = [];
    for (let step = 0; step < steps; ++step) {
      field.value = String(20 + (step % 10));
      const event = new Event("input", { bubbles: true });
      const started = performance.now();
      field.dispatchEvent(event);
      document.getElementById("plot").getBoundingClientRect();
      form.getBoundingClientRect();
      times.push(performance.now() - started);
      // A frame between changes, as between a person's key presses.
      await new Promise(resolve => requestAnimationFrame(resolve));
    }
    const paths = document.querySelectorAll("#chart .path").length;
    return paths > 0 ? { times, paths } : { failure: "no path on the chart" };
  }, steps);
  if (result.failure) throw new Error(result.failure);
  if (errors.length) throw new Error(`the page failed: ${errors.join("; ")}`);

  const sorted = result.times.map(ms => ms / 1000).sort((a, b) => a - b);
  const quantile = q => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  console.log(`seconds=${quantile(0.5)}`);
  console.log(`steps=${sorted.length} p10=${quantile(0.1)} p90=${quantile(0.9)} max=${sorted.at(-1)} ` +
              `paths=${result.paths}`);
} finally {
  await browser.close();
  server.close();
}
