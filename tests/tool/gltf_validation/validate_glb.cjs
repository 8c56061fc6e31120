// Validates binary glTF files with the Khronos glTF validator:
//   node validate_glb.cjs VALIDATOR_DIR FILE.glb...
// Prints each file's error and warning counts and its first messages; exits 1 when any file has
// an error or a warning, 2 on a usage or read problem.
'use strict';
const fs = require('fs');
const path = require('path');

async function main() {
  const [validatorDir, ...files] = process.argv.slice(2);
  if (!validatorDir || files.length === 0) {
    console.error('usage: node validate_glb.cjs VALIDATOR_DIR FILE.glb...');
    process.exit(2);
  }
  const validator = require(path.join(validatorDir, 'node_modules', 'gltf-validator'));
  let failed = false;
  for (const file of files) {
    const bytes = new Uint8Array(fs.readFileSync(file));
    const report = await validator.validateBytes(bytes, { maxIssues: 20 });
    const issues = report.issues;
    console.log(`${path.basename(file)}: ${issues.numErrors} errors, ${issues.numWarnings} warnings, ` +
                `${issues.numInfos} infos`);
    for (const message of issues.messages) {
      if (message.severity <= 1) console.log(`  [${message.severity}] ${message.code} ${message.pointer || ''}: ${message.message}`);
    }
    if (issues.numErrors > 0 || issues.numWarnings > 0) failed = true;
  }
  process.exit(failed ? 1 : 0);
}

main().catch((error) => {
  console.error(String(error && error.stack ? error.stack : error));
  process.exit(2);
});
