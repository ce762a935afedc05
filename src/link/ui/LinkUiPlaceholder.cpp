// Keeps the library non-empty until the link lands.
