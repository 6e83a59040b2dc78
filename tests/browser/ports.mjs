// A port on the loopback address that no one listens on now: for the servers
// and browser drivers the checks start on this machine.
import { createServer } from 'node:net';

export function freePort() {
  return new Promise((found, failed) => {
    const probe = createServer();
    probe.once('error', failed);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => found(port));
    });
  });
}
