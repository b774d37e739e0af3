// An independent OCP.1 controller against oca-test-device, built on the "aes70" npm package
// (used as a black-box peer). Stays connected with keep-alives for a while, then asks a fixed
// set of questions and prints one JSON object with the answers.
// Usage: node ocp1_device_client.mjs <node_modules folder that holds aes70> <port> [idle ms]

import { classIdText, connect, loadAes70, plain, statusOf } from './aes70_client.mjs';

const [modules, portText, idleText] = process.argv.slice(2);
const { A, TCPConnection } = await loadAes70(modules);

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const out = { lost: false };
const connection = await connect(TCPConnection, portText);
if (typeof connection.on === 'function') {
  connection.on('close', () => { out.lost = true; });
  connection.on('error', () => { out.lost = true; });
}
const device = new A.RemoteDevice(connection);
device.set_keepalive_interval(1);

await sleep(Number(idleText || 5000));
out.closedAfterIdle = typeof connection.is_closed === 'function' ? connection.is_closed() : out.lost;

out.version = await device.DeviceManager.GetOcaVersion();
out.name = await device.DeviceManager.GetDeviceName();
out.managers = (await device.DeviceManager.GetManagers()).map((m) => m.ObjectNumber);
out.state = plain(await device.DeviceManager.GetState());
const identification = await device.Root.GetClassIdentification();
const classId = identification.ClassID;
out.rootClassId = classIdText(classId);
out.rootClassVersion = identification.ClassVersion;
out.members = (await device.Root.GetMembers()).map((m) => m.ONo);
out.badOno = await statusOf(new A.RemoteControlClasses.OcaRoot(5000, device).GetClassIdentification());
process.stdout.write(JSON.stringify(out) + '\n');
device.close();
process.exit(0);
