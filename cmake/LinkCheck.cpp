// The program of a library's link check (jxc_link_check): it runs nothing, its
// link is the check.
int main() { return 0; }
