// The "aes70" package's own checks of a device (its tests/device folder: object tree, paths,
// role map, property changes, locking, idle time, remote close, custom classes), run once over
// a plain TCP connection to oca-test-device. Prints one JSON object: for each check, "ok" or
// why it failed, and the complaints it logged on the way.
// Usage: node ocp1_device_checks.mjs <node_modules folder that holds aes70> <port>

import { createRequire } from 'node:module';
import path from 'node:path';
import util from 'node:util';

const [modules, portText] = process.argv.slice(2);
const require = createRequire(path.join(modules, 'aes70', 'package.json'));
const { RemoteDevice } = require('./lib/Controller');
const { TCPConnection } = require('./lib/controller/TCP');
const checks = ['check_tree', 'property_changes', 'locking', 'keepalive', 'custom_class']
  .flatMap((name) => require(`./tests/device/${name}`));

const getDevice = async () => {
  const connection =
    await TCPConnection.connect({ host: '127.0.0.1', port: Number(portText), batch: 2048 });
  const device = new RemoteDevice(connection);
  device.set_keepalive_interval(1);
  return device;
};

// A device's refusal names its status and the call; anything else is its message.
const reason = (error) => {
  if (error && error.status && typeof error.status.value === 'number') {
    const cmd = error.cmd || {};
    return `status ${error.status.value} from ${cmd.target} ` +
      `${cmd.method_level}.${cmd.method_index}`;
  }
  return String(error && error.message ? error.message : error);
};

const results = {};
for (const Check of checks) {
  const check = new Check(getDevice);
  const complaints = [];
  check.fail = (format, ...args) => complaints.push(util.format(format, ...args));
  let result = 'ok';
  try {
    await check.prepare();
    await check.run();
  } catch (error) {
    result = reason(error);
  }
  try {
    await check.cleanup();
  } catch (error) {
    // A check that failed early may have nothing to clean up.
  }
  results[check.describe()] = { result, complaints };
}
process.stdout.write(JSON.stringify(results) + '\n');
process.exit(0);
