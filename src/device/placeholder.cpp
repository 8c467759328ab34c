// filled by the device layer
