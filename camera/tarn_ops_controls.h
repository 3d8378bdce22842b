// CTarn operations (included inside the class): image controls, trigger, flash and input/output.

// Sensor-based tests read the sensor information cache; they do not query the camera.
bool IsRestrictedSensor() const;
