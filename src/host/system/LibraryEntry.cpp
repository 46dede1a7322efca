// Loading and unloading the library runs nothing of its own: every service is
// started by the engine's Initialize and stopped by its destructor.
