// Runs on WorkerScript's own thread: answers with twice the value it is sent.
WorkerScript.onMessage = function(message) {
    WorkerScript.sendMessage({ "reply": "answered " + message.value * 2 })
}
