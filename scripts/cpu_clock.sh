# CPU time (user + system) of this shell's finished children, sourced by the
# test scripts to report what each phase cost: cpu_mark NAME starts a phase,
# cpu_phase NAME ends it and records "NAME  user U s  system S s", cpu_report
# prints the recorded phases and their sum. Only processes waited for count:
# a daemon a phase leaves running (wineserver) is not included.
cpu_ticks_per_second=$(getconf CLK_TCK 2>/dev/null || echo 100)
cpu_phases=()
cpu_now() {  # prints "user system" in ticks: this shell's and its finished children's
    local stat
    read -r -a stat < "/proc/$$/stat"
    # Fields 14..17 (from 1): utime stime cutime cstime; the command name (field 2) has no blank here.
    echo "$((stat[13] + stat[15])) $((stat[14] + stat[16]))"
}
cpu_mark() { cpu_start=($(cpu_now)); }
cpu_phase() {  # NAME
    local now user sys
    now=($(cpu_now))
    user=$((now[0] - cpu_start[0]))
    sys=$((now[1] - cpu_start[1]))
    cpu_phases+=("$1 $user $sys")
    cpu_start=("${now[@]}")
}
cpu_seconds() { printf '%d.%02d' $(($1 / cpu_ticks_per_second)) $(($1 % cpu_ticks_per_second * 100 / cpu_ticks_per_second)); }
cpu_report() {
    local entry name user sys total_user=0 total_sys=0
    for entry in "${cpu_phases[@]}"; do
        read -r name user sys <<<"$entry"
        printf '  %-28s user %9s s  system %8s s  (%s min)\n' "$name" "$(cpu_seconds "$user")" \
            "$(cpu_seconds "$sys")" "$(cpu_seconds $(((user + sys) / 60)))"
        total_user=$((total_user + user))
        total_sys=$((total_sys + sys))
    done
    printf '  %-28s user %9s s  system %8s s  (%s min)\n' "total" "$(cpu_seconds "$total_user")" \
        "$(cpu_seconds "$total_sys")" "$(cpu_seconds $(((total_user + total_sys) / 60)))"
}
