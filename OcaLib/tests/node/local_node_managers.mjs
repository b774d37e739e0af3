// A foreign OCP.1 controller, built on the "aes70" npm package, asks the controller's own node
// for its device time and to start a firmware update, and prints the two statuses as JSON.
// Usage: node local_node_managers.mjs <node_modules folder that holds aes70> <port>

import { connect, loadAes70, statusOf } from '../../../OCA-Core/tests/node/aes70_client.mjs';

const [modules, portText] = process.argv.slice(2);
const { A, TCPConnection } = await loadAes70(modules);

const connection = await connect(TCPConnection, portText);
const device = new A.RemoteDevice(connection);
const out = {};
out.getDeviceTime = await statusOf(
  new A.RemoteControlClasses.OcaDeviceTimeManager(9, device).GetDeviceTimeNTP());
out.startUpdateProcess = await statusOf(
  new A.RemoteControlClasses.OcaFirmwareManager(3, device).StartUpdateProcess());
process.stdout.write(JSON.stringify(out) + '\n');
device.close();
process.exit(0);
