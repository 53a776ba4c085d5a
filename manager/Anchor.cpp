void manager_anchor() {}
