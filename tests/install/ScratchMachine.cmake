# use_scratch_machine(DIR): the installer and the game started from here find a home,
# registry and system folders of their own under DIR, and run offscreen without sound.
macro(use_scratch_machine dir)
  set(ENV{HOME} ${dir}/home)
  set(ENV{XDG_CONFIG_HOME} ${dir}/home/.config)
  set(ENV{XDG_DATA_HOME} ${dir}/home/data)
  set(ENV{XDG_RUNTIME_DIR} ${dir}/run)
  set(ENV{MIRTH_REGISTRY_DIR} ${dir}/registry)
  set(ENV{MIRTH_SYSTEM_ROOT} ${dir}/system)
  set(ENV{QT_QPA_PLATFORM} offscreen)
  set(ENV{SDL_AUDIODRIVER} dummy)
endmacro()
