// Keeps the library non-empty until the view lands.
