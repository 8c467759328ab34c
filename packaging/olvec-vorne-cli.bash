# bash completion for olvec-vorne-cli: the tool answers from its own table of
# commands and options (olvec-vorne-cli __complete WORDS...), so new ones
# complete without changes here.
_olvec_vorne_cli()
{
    local cur=${COMP_WORDS[COMP_CWORD]}
    local -a candidates
    mapfile -t candidates < <("${COMP_WORDS[0]}" __complete "${COMP_WORDS[@]:1:COMP_CWORD}" 2>/dev/null)
    if [[ ${candidates[0]} == __files ]]; then
        mapfile -t COMPREPLY < <(compgen -f -- "$cur")
    else
        COMPREPLY=("${candidates[@]}")
    fi
}
complete -o filenames -F _olvec_vorne_cli olvec-vorne-cli
