// An independent OCP.1 controller against oca-test-device, built on the "aes70" npm package
// (used as a black-box peer). Stays connected with keep-alives for a while, then asks a fixed
// set of questions and prints one JSON object with the answers.
// Usage: node ocp1_device_client.mjs <node_modules folder that holds aes70> <port> [idle ms]

import path from 'node:path';
import { pathToFileURL } from 'node:url';

const [modules, portText, idleText] = process.argv.slice(2);
const load = (file) => import(pathToFileURL(path.join(modules, 'aes70', 'src', file)).href);
const A = await load('index.js');
const { TCPConnection } = await load('controller/TCP.js');

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const out = { lost: false };
const connection = await TCPConnection.connect({ host: '127.0.0.1', port: Number(portText) });
if (typeof connection.on === 'function') {
  connection.on('close', () => { out.lost = true; });
  connection.on('error', () => { out.lost = true; });
}
const device = new A.RemoteDevice(connection);
device.set_keepalive_interval(1);

await sleep(Number(idleText || 5000));
out.closedAfterIdle = typeof connection.is_closed === 'function' ? connection.is_closed() : out.lost;

const statusOf = async (promise) => {
  try {
    await promise;
    return 0;
  } catch (error) {
    const status = error && error.status;
    return status && typeof status.value === 'number' ? status.value : String(status ?? error);
  }
};
const text = (value) => (value && typeof value === 'object' && 'value' in value ? value.value : value);

out.version = await device.DeviceManager.GetOcaVersion();
out.name = await device.DeviceManager.GetDeviceName();
out.managers = (await device.DeviceManager.GetManagers()).map((m) => m.ObjectNumber);
out.state = text(await device.DeviceManager.GetState());
const identification = await device.Root.GetClassIdentification();
const classId = identification.ClassID;
out.rootClassId = typeof classId === 'string'
  ? [...classId].map((c) => c.charCodeAt(0)).join('.')
  : String(classId);
out.rootClassVersion = identification.ClassVersion;
out.members = (await device.Root.GetMembers()).map((m) => m.ONo);
out.badOno = await statusOf(new A.RemoteControlClasses.OcaRoot(5000, device).GetClassIdentification());
process.stdout.write(JSON.stringify(out) + '\n');
device.close();
process.exit(0);
