// Hands the scene's weather changes to the running effects: starts with their stored
// settings drawing onto the screen, stops, and new settings for the running ones.
#pragma once

class CDirectDrawSurface;
class WeatherSet;
struct WeatherChange;

void ApplyWeatherChange(WeatherSet& weather, const WeatherChange& change, CDirectDrawSurface& screen);
