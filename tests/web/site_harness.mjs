// What the browser tests and the browser benchmarks share: their options
// and the skip status, the built site served on 127.0.0.1, headless
// Chromium driven by playwright-core, the two page sizes, and the waits for
// a page to be ready and for the program to come back to its key wait.
import fs from "node:fs";
import http from "node:http";
import path from "node:path";

// A test's option value: `--site DIR` gives DIR; the fallback when absent.
export function option(name, fallback = undefined) {
  const at = process.argv.indexOf(name);
  return at > 0 ? process.argv[at + 1] : fallback;
}

// Ends a test that cannot run here as skipped (CTest's SKIP_RETURN_CODE).
export function skip(reason) {
  console.log(`SKIP: ${reason}`);
  process.exit(77);
}

// A phone held upright (touch, three device pixels to the CSS pixel) and
// a desktop window.
export const SIZES = {
  phone: { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  desktop: { viewport: { width: 1280, height: 800 } },
};

// The designer and the line calculators mark their page when their engine
// has started and the inputs are shown.
export async function ready(tab) {
  await tab.waitForSelector("html[data-ready]", { timeout: 10000 });
}

// A tap on a phone, a click elsewhere.
export async function press(tab, selector, touch) {
  if (touch) await tab.tap(selector);
  else await tab.click(selector);
}

// Types into the fields as a person does: a tap, the old text selected away.
export async function enter(tab, fields, touch) {
  for (const [id, value] of Object.entries(fields)) {
    await press(tab, `#${id}`, touch);
    await tab.fill(`#${id}`, value);
  }
}

// Waits until the site's service worker controls the page, so that what
// the page fetched is in the offline copy.
export async function untilOffline(tab) {
  await tab.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller)
      await new Promise(resolve => navigator.serviceWorker.addEventListener("controllerchange", resolve));
  });
}

export function findOnPath(names) {
  for (const dir of (process.env.PATH || "").split(path.delimiter)) {
    for (const name of names) {
      const candidate = path.join(dir, name);
      try {
        fs.accessSync(candidate, fs.constants.X_OK);
        return candidate;
      } catch {}
    }
  }
  return undefined;
}

// Chromium's path (MIRQA_CHROMIUM or the PATH's chromium) and
// playwright-core's chromium driver, or the reason one of them is missing.
export async function findChromium() {
  const executablePath = process.env.MIRQA_CHROMIUM || findOnPath(["chromium", "chromium-browser"]);
  if (!executablePath) return { missing: "no chromium on PATH" };
  try {
    const { chromium } = await import("playwright-core");
    return { chromium, executablePath };
  } catch {
    return { missing: "playwright-core is not installed (npm ci in tests/web)" };
  }
}

export function launchChromium({ chromium, executablePath }) {
  return chromium.launch({
    executablePath,
    headless: true,
    args: ["--disable-gpu", "--no-first-run", "--disable-background-networking", "--disable-component-update",
           "--disable-sync"],
  });
}

const contentTypes = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".css": "text/css",
                       ".png": "image/png", ".webmanifest": "application/manifest+json" };

// Serves the site's files, nothing outside its folder; resolves with the
// listening server on a free port of 127.0.0.1. An isolated site (its own
// browsing context group, no cross-origin embedding) gets the browser's
// fine-grained clock, which a benchmark needs.
export function serveSite(siteDir, { isolated = false } = {}) {
  const isolation = isolated ? { "Cross-Origin-Opener-Policy": "same-origin",
                                 "Cross-Origin-Embedder-Policy": "require-corp" } : {};
  const root = path.resolve(siteDir);
  const server = http.createServer((request, response) => {
    const name = new URL(request.url, "http://localhost").pathname.replace(/\/$/, "/index.html");
    const file = path.join(root, path.normalize(name));
    fs.readFile(file, (error, bytes) => {
      if (error || !file.startsWith(root + path.sep)) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, { "Content-Type": contentTypes[path.extname(file)] || "application/octet-stream",
                                ...isolation });
      response.end(bytes);
    });
  });
  return new Promise(resolve => server.listen(0, "127.0.0.1", () => resolve(server)));
}

export function siteUrl(server) { return `http://127.0.0.1:${server.address().port}/`; }

// Waits until the program has taken every key and waits for the next.
export async function settle(page) {
  await page.evaluate(() => Promise.race([
    window.mirqa.whenIdle(),
    new Promise((_, reject) => setTimeout(() => reject(new Error("the program did not come back to its key wait")), 10000)),
  ]));
}
