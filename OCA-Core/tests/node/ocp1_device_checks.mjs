// The "aes70" package's own checks of a device (its tests/device folder: object tree, paths,
// role map, property changes, locking, idle time, remote close, custom classes), run once over
// a plain TCP connection to oca-test-device. Prints one JSON object: for each check, "ok" or
// why it failed, the complaints it logged on the way and, when it failed, every call to the
// object of its failure that failed too.
// A check ends at its first failure, as the package's own runner ends it: what its other walks
// still report while its connections close (complaints, failed calls) is not its outcome.
// A failure names its call: "status <n> from <object> <level>.<index>" for a refusal,
// "<message> from <object> <level>.<index>" for an answer the package could not decode.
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

// What a call's failure says, named by the call.
const describe = (error, cmd) => {
  const call = cmd ? ` from ${cmd.target} ${cmd.method_level}.${cmd.method_index}` : '';
  if (error && error.status && typeof error.status.value === 'number') {
    return `status ${error.status.value}${call}`;
  }
  return String(error && error.message ? error.message : error) + call;
};

// What one check does, in the order it happens: its complaints and its failed calls, each
// with its step.
class Record {
  constructor() {
    this.step = 0;
    this.complaints = [];
    this.calls = [];
  }

  complain(text) {
    this.complaints.push({ step: ++this.step, text });
  }

  // The failure of a call; its step stays with the error, which may end the check.
  failed(error, cmd) {
    const step = ++this.step;
    if (error instanceof Object && !(error.calls instanceof Map)) error.calls = new Map();
    if (error instanceof Object) error.calls.set(this, { step, cmd });
    this.calls.push({ step, target: cmd.target, text: describe(error, cmd) });
  }
}

// The device of a check: every failed call of its connections goes to the check's record.
const getDevice = (record) => async () => {
  const connection =
    await TCPConnection.connect({ host: '127.0.0.1', port: Number(portText), batch: 2048 });
  const addHandle = connection.add_command_handle.bind(connection);
  connection.add_command_handle = (id, signature, resolve, reject, cmd, ...rest) =>
    addHandle(id, signature, resolve, (error) => {
      record.failed(error, cmd);
      reject(error);
    }, cmd, ...rest);
  const device = new RemoteDevice(connection);
  device.set_keepalive_interval(1);
  return device;
};

const results = {};
for (const Check of checks) {
  const record = new Record();
  const check = new Check(getDevice(record));
  check.fail = (format, ...args) => record.complain(util.format(format, ...args));
  let result = 'ok';
  let end = null;
  try {
    await check.prepare();
    await check.run();
  } catch (error) {
    // A failed call names itself; an error of the check's own names none.
    end = error instanceof Object && error.calls instanceof Map ? error.calls.get(record) : undefined;
    result = describe(error, end ? end.cmd : error && error.cmd);
    end = end || { step: record.step };
  }
  const last = end ? end.step : record.step;
  const complaints = record.complaints.filter((c) => c.step <= last).map((c) => c.text);
  const failedCalls = !end || !end.cmd ? [] : [...new Set(record.calls
    .filter((c) => c.step <= last && c.target === end.cmd.target).map((c) => c.text))];
  try {
    await check.cleanup();
  } catch (error) {
    // A check that failed early may have nothing to clean up.
  }
  results[check.describe()] = { result, complaints, failedCalls };
}
process.stdout.write(JSON.stringify(results) + '\n');
process.exit(0);
