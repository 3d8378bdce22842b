// CTarn operations (included inside the class): acquisition.
