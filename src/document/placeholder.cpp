// filled by the document layer
