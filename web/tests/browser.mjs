// Headless Chromium (over its DevTools protocol) or Firefox (over WebDriver BiDi) on the built
// page, opened from disk with a fresh profile.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import puppeteer from 'puppeteer-core';

export const browserNames = ['chromium', 'firefox'];

export async function openBrowser(name = 'chromium') {
  const profile = mkdtempSync(join(tmpdir(), `explorer-${name}-`));
  const browser = name === 'firefox'
    ? await puppeteer.launch({
      browser: 'firefox', product: 'firefox', protocol: 'webDriverBiDi',
      executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr',
      headless: true, userDataDir: profile,
    })
    : await puppeteer.launch({
      executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
      headless: true,
      args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-background-networking',
        '--disable-component-update', '--disable-sync', '--no-first-run',
        `--user-data-dir=${profile}`],
    });
  const close = async () => {
    await browser.close();
    rmSync(profile, { recursive: true, force: true });
  };
  return { browser, close };
}

export function pageUrl(htmlPath, hash = '') {
  return pathToFileURL(resolve(htmlPath)).href + hash;
}

// Opens the page and waits until its first search is shown.
export async function openPage(browser, htmlPath, hash = '', options = {}) {
  const page = await browser.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(String(error)));
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(message.text());
  });
  await page.setViewport({ width: options.width || 1200, height: options.height || 900 });
  if (options.dark) await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: 'dark' }]);
  await page.goto(pageUrl(htmlPath, hash));
  await page.waitForSelector('body[data-ready="true"]');
  page.problems = problems;
  return page;
}
