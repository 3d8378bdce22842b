// CTarn operations (included inside the class): geometry.
