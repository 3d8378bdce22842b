// CTarn operations (included inside the class): features.
