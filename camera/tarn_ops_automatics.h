// CTarn operations (included inside the class): automatics.
