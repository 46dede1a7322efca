#pragma once
// The host thread's message queue. A library embedded in a Linux program has
// no window messages to dispatch, so there is never a pending paint message.

namespace pympdf::host {

class MessagePump {
 public:
  // Dispatches the thread's pending paint messages and no others.
  static void DispatchPendingPaintMessages() {}
};

}  // namespace pympdf::host
