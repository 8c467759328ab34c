# bash completion for olvec-vorne-cli; the commands and options are read
# from the tool's own --help, so new ones complete without changes here.
_olvec_vorne_cli()
{
    local cur prev
    cur=${COMP_WORDS[COMP_CWORD]}
    prev=${COMP_WORDS[COMP_CWORD-1]}
    case $prev in
        --model) mapfile -t COMPREPLY < <(compgen -W '4 8 16' -- "$cur"); return ;;
        --lang) mapfile -t COMPREPLY < <(compgen -W 'UA RU EN' -- "$cur"); return ;;
        --as) mapfile -t COMPREPLY < <(compgen -W 'template file device' -- "$cur"); return ;;
        --section) mapfile -t COMPREPLY < <(compgen -W 'zones outputs users scenarios' -- "$cur"); return ;;
        -o|--output) mapfile -t COMPREPLY < <(compgen -f -- "$cur"); return ;;
    esac
    local help
    help=$("${COMP_WORDS[0]}" --help 2>/dev/null)
    if [[ $cur == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W "$(grep -oE -- '--[a-z][a-z-]*' <<<"$help" | sort -u)" -- "$cur")
        return
    fi
    local i
    for ((i = 1; i < COMP_CWORD; i++)); do
        [[ ${COMP_WORDS[i]} != -* && ${COMP_WORDS[i-1]} != @(--model|--lang|--as|--section|-o|--output) ]] && {
            mapfile -t COMPREPLY < <(compgen -f -- "$cur"); return; }
    done
    local commands
    commands=$(sed -n '/^Commands:/,/^$/s/^  \([a-z][a-z-]*\) .*/\1/p' <<<"$help")
    mapfile -t COMPREPLY < <(compgen -W "$commands" -- "$cur")
}
complete -o filenames -F _olvec_vorne_cli olvec-vorne-cli
