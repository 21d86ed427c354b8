// A dense case: a chart of random values drawn as the project's Python tests
// and benchmarks draw them (seed 1), an empty diacritic table, and an
// inventory of every segment, written into `folder`.
import { execFileSync } from 'node:child_process';
import { existsSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';

const root = resolve(dirname(new URL(import.meta.url).pathname), '../..');

// Returns the paths {features, diacritics, inventory}.
export function WriteDenseCase(folder, features, phones) {
  // The tests' conftest imports pytest, which Debian's interpreter has from scripts/setup.
  const script = [
    'import sys',
    `sys.path.insert(0, ${JSON.stringify(join(root, 'tests/python'))})`,
    'from conftest import dense_chart',
    `sys.stdout.write(dense_chart(${features}, ${phones}))`,
  ].join('\n');
  const python = existsSync('/usr/bin/python3') ? '/usr/bin/python3' : 'python3';
  const paths = {
    features: join(folder, 'OLDFEAT.TXT'),
    diacritics: join(folder, 'DIACRITICS.TXT'),
    inventory: join(folder, `dense${features}x${phones}.inv`),
  };
  writeFileSync(paths.features, execFileSync(python, ['-c', script], { maxBuffer: 1 << 26 }));
  writeFileSync(paths.diacritics, 'EndOfRequirements\r\n');
  writeFileSync(paths.inventory, Array.from({ length: phones }, (_, s) => `s${s}`).join('\r\n') + '\r\nNoMorePhones\r\n');
  return paths;
}
