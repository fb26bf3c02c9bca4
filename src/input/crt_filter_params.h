#pragma once

// The CRT filter's parameter table: per look (1 "DOSBox Staging", 2 "Hyllian") a fixed list
// of named parameters with their settings keys, ranges, steps and defaults, the live values,
// and the look last switched on. Plain functions with unmangled names, read by the settings
// window, the settings file and the GPU pass. Every stored value is sanitised: not finite
// gives the default, then clamped to the range, layout rows rounded to whole numbers. Invalid
// modes or indexes give the neutral results (0, null). Main thread.

extern "C" {

int crt_filter_param_count(int mode);
const char* crt_filter_param_label(int mode, int index);
const char* crt_filter_param_tooltip(int mode, int index);
const char* crt_filter_param_ini_key(int mode, int index);
float crt_filter_param_min(int mode, int index);
float crt_filter_param_max(int mode, int index);
float crt_filter_param_step(int mode, int index);
float crt_filter_param_default(int mode, int index);
int crt_filter_param_is_layout(int mode, int index);
float crt_filter_param_clamp(int mode, int index, float value);
float crt_filter_param_get(int mode, int index);
// Stores and returns the sanitised value; when invalid stores nothing and returns `value`.
float crt_filter_param_set(int mode, int index, float value);
void crt_filter_params_reset(int mode);
// Both looks to their defaults and the last-on look back to 1.
void crt_filter_params_reset_all(void);
// 1 when `key` (ASCII letter case ignored) is a parameter's settings key; a value that holds
// a number is then stored sanitised, any other leaves the live value.
int crt_filter_params_ini_read(const char* key, const char* value);
// The value's settings-file text ("%d" for layout rows, "%.2f" otherwise; "0.00" when
// invalid); snprintf's length, or `size` unchanged for a null buffer or size below 1.
int crt_filter_params_ini_format(int mode, int index, char* buffer, int size);
void crt_filter_mode_note(int mode);
// 0 from a look (remembering it), else the look last switched on.
int crt_filter_mode_toggle(int current_mode);

}
